#include "dialogs/DlgNenpiList.h"

#include "dialogs/DlgNenpiRecord.h"
#include "fuel/NenpiFormat.h"
#include "model/VemoraDoc.h"
#include "widgets/DialogSupport.h"
#include "widgets/MessageBox.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <ranges>
#include <vector>

namespace {

enum Column { dateColumn, yenColumn, ryouColumn, kyoriColumn, columnCount };

// The price icon of the row, for whoever reads the list.
constexpr int kPriceIconRole = Qt::UserRole + 1;

QPixmap BlankIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A face: frowning for a price above the reference, smiling for one below.
QIcon FaceIcon(const QColor& colour, bool smiling) {
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(170), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(4.5, 4.5, 2, 2.5));
    painter.drawEllipse(QRectF(9.5, 4.5, 2, 2.5));
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::NoBrush);
    if (smiling)
        painter.drawArc(QRectF(4.5, 6, 7, 5), 200 * 16, 140 * 16);
    else
        painter.drawArc(QRectF(4.5, 10, 7, 4), 20 * 16, 140 * 16);
    return QIcon(pixmap);
}

QIcon RingIcon() {
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(3, 3, 10, 10);
    painter.setPen(QPen(QColor(0, 64, 160), 4));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(255, 214, 64), 2));
    painter.drawEllipse(ring);
    return QIcon(pixmap);
}

// In the order of fuel::PriceIcon: dearer, equal, cheaper.
std::array<QIcon, 3> PriceIcons() {
    return {FaceIcon(QColor(220, 40, 40), false), RingIcon(), FaceIcon(QColor(40, 90, 220), true)};
}

// The bytes of a cell, by which its refuelling is found again. The cells
// hold only texts that the fuel log made (digits, signs and the fixed text of
// an invalid date), which code page 932 holds whole, so a cell keeps no copy
// of its bytes beside its text.
CString CellBytes(const QTreeWidgetItem& item, int column) {
    return ui::ToCString(item.text(column)).value_or(CString());
}

fuel::CNenpiRowTexts TextsOf(const QTreeWidgetItem& item) {
    return {CellBytes(item, dateColumn), CellBytes(item, yenColumn), CellBytes(item, ryouColumn),
            CellBytes(item, kyoriColumn)};
}

// The litres of a row text, as a decimal number (" 9.5" gives 9.5).
double LitresOf(const CString& text) {
    return QString::fromUtf8(text.bytes().data(), text.GetLength()).trimmed().toDouble();
}

} // namespace

CDlgNenpiList::CDlgNenpiList(CVemoraDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_list(new QTreeWidget(this)), m_priceIcons(PriceIcons()) {
    setFont(ui::DialogFont());

    m_list->setObjectName(QStringLiteral("nenpiList"));
    m_list->setAccessibleName(QStringLiteral("給油の記録"));
    m_list->setColumnCount(columnCount);
    m_list->setHeaderLabels(
        {QStringLiteral("給油日"), QStringLiteral("単価"), QStringLiteral("量"), QStringLiteral("走行km")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    const int widths[columnCount] = {120, 40, 35, 52};
    for (int column = 0; column < columnCount; ++column) m_list->header()->resizeSection(column, widths[column]);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(QSize(16, 16));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDlgNenpiList::OnRowDoubleClicked);

    auto* add = new QPushButton(QStringLiteral("追加"), this);
    auto* edit = new QPushButton(QStringLiteral("編集"), this);
    auto* remove = new QPushButton(QStringLiteral("削除"), this);
    connect(add, &QPushButton::clicked, this, &CDlgNenpiList::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CDlgNenpiList::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CDlgNenpiList::OnDelete);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove}) {
        button->setAutoDefault(false);                        // Enter inside the pane does nothing
        button->setMinimumWidth(ui::DialogUnitsX(*this, 40)); // three fit under the list
        if (button != add) buttons->addStretch();
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void CDlgNenpiList::Refill() {
    if (isVisible())
        Fill();
    else
        m_stale = true;
}

void CDlgNenpiList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale) Fill();
}

void CDlgNenpiList::Fill() {
    CWaitCursor wait;
    fuel::FillNenpiList(*this, m_doc);
    m_stale = false;
}

void CDlgNenpiList::SetRows(std::vector<fuel::CNenpiRow> rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const fuel::CNenpiRow& row : rows) items.append(MakeItem(row));
    m_list->clear();
    m_list->addTopLevelItems(items);
}

void CDlgNenpiList::InsertItem(const fuel::CNenpiRow& row) {
    // After every row whose date text is not greater, byte for byte.
    const auto places = std::views::iota(0, m_list->topLevelItemCount());
    const int at = *std::ranges::upper_bound(places, row.texts.date, std::less<>(),
                                             [this](int i) { return CellBytes(*m_list->topLevelItem(i), dateColumn); });
    m_list->insertTopLevelItem(at, MakeItem(row));
}

QTreeWidgetItem* CDlgNenpiList::MakeItem(const fuel::CNenpiRow& row) const {
    auto* item = new QTreeWidgetItem;
    const CString* texts[columnCount] = {&row.texts.date, &row.texts.yen, &row.texts.ryou, &row.texts.kyori};
    for (int column = 0; column < columnCount; ++column) {
        item->setText(column, ui::ToQString(*texts[column]));
    }
    item->setIcon(dateColumn, m_priceIcons.at(std::clamp(row.icon, 0, 2)));
    item->setData(dateColumn, kPriceIconRole, row.icon);
    return item;
}

std::vector<fuel::CNenpiRowTexts> CDlgNenpiList::SelectedRows() const {
    std::vector<fuel::CNenpiRowTexts> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = m_list->topLevelItem(i); item->isSelected()) rows.push_back(TextsOf(*item));
    return rows;
}

std::optional<fuel::CNenpiRowTexts> CDlgNenpiList::FirstSelectedRow() const {
    const auto rows = SelectedRows();
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

void CDlgNenpiList::OnAdd() {
    CDlgNenpiRecord dialog(this);
    const CDateTime now = CDateTime::GetCurrentTime();
    CDlgNenpiRecord::Values values;
    values.year = now.GetYear();
    values.month = now.GetMonth();
    values.day = now.GetDay();
    values.hour = now.GetHour();
    values.minute = now.GetMinute();
    dialog.setValues(values);
    if (dialog.exec() == QDialog::Accepted)
        RecordRefuelling(dialog.entry());
    else
        emit nenpiChanged();
}

void CDlgNenpiList::RecordRefuelling(const fuel::CNenpiEntry& entry) {
    {
        CWaitCursor wait;
        fuel::AppendNenpiEntry(*this, m_doc, entry);
    }
    emit nenpiChanged();
}

void CDlgNenpiList::OnEdit() {
    const auto row = FirstSelectedRow();
    if (!row) {
        ui::ShowMessageBox(this, QStringLiteral("ﾒｯｾｰｼﾞが選択されていません。"));
        return;
    }
    const auto time = fuel::GetNenpiEntryTime(m_doc, *row);
    if (!time) {
        ui::ShowMessageBox(this, QStringLiteral("時刻表記ｴﾗｰです"));
        return;
    }
    EditRow(*row, *time, QStringLiteral("項目の編集"));
}

void CDlgNenpiList::OnRowDoubleClicked() {
    const auto row = FirstSelectedRow();
    if (!row) return;
    // A row that names no refuelling still opens, with its time at 0; its
    // update is then refused.
    const auto time = fuel::GetNenpiEntryTime(m_doc, *row).value_or(fuel::CNenpiEntryTime{0, 0, 0, 0, 0});
    EditRow(*row, time, QStringLiteral("燃費記録の追加"));
}

void CDlgNenpiList::EditRow(const fuel::CNenpiRowTexts& row, const fuel::CNenpiEntryTime& time,
                            const QString& caption) {
    CDlgNenpiRecord dialog(this);
    dialog.setWindowTitle(caption);
    dialog.setValues({time.year, time.month, time.day, time.hour, time.minute, fuel::ParseInt(row.yen),
                      LitresOf(row.ryou), fuel::ParseInt(row.kyori)});
    if (dialog.exec() != QDialog::Accepted) return;
    if (fuel::UpdateNenpiEntry(m_doc, row, dialog.entry()))
        emit nenpiChanged();
    else
        ui::ShowMessageBox(this, QStringLiteral("時刻表記ｴﾗｰで更新ができません。"));
}

void CDlgNenpiList::OnDelete() {
    const auto rows = SelectedRows();
    if (rows.empty()) {
        ui::ShowMessageBox(this, QStringLiteral("ﾒｯｾｰｼﾞが選択されていません。"));
        return;
    }
    if (!ui::ShowMessageBox(this, QStringLiteral("選択した情報を削除ますか？"), ui::MessageButtons::okCancel)) return;
    // Each deletion refills the list, so the rows were read first.
    fuel::DeleteNenpiEntries(m_doc, rows);
    emit nenpiChanged();
}
