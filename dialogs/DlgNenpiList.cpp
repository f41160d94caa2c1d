/*
 * Shows the refuellings of the current page in a tree view and turns clicks on its buttons and
 * rows into changes of the document. The view draws from a row model that Fill rebuilds from the
 * document. Two flags put off work while the pane is hidden: one for the rows, one for the column
 * widths, and showEvent makes up for both. Editing and deleting start from copies of the selected
 * rows' texts, which the fuel functions use to find the entries in the document. nenpiChanged then
 * tells the page to redraw.
 */
#include "dialogs/DlgNenpiList.h"

#include "dialogs/DlgNenpiRecord.h"
#include "dialogs/NenpiRowModel.h"
#include "fuel/NenpiFormat.h"
#include "model/VemoraDoc.h"
#include "widgets/DialogSupport.h"
#include "widgets/MessageBox.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

// The litres of a row text, as a decimal number (" 9.5" gives 9.5).
double LitresOf(const CString& text) {
    return QString::fromUtf8(text.bytes().data(), text.GetLength()).trimmed().toDouble();
}

} // namespace

CDlgNenpiList::CDlgNenpiList(CVemoraDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_rows(new CNenpiRowModel(this)), m_list(new QTreeView(this)) {
    // This may already reach changeEvent; the pane is not visible yet, so that just marks the
    // columns as not fitted.
    setFont(ui::DialogFont());

    m_list->setObjectName(QStringLiteral("nenpiList"));
    m_list->setAccessibleName(QStringLiteral("給油の記録"));
    m_list->setModel(m_rows);
    // The last column must not stretch, or it would override the width FitColumns gives it.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    m_list->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for all, which keeps long lists quick; it
    // holds as long as no row is taller than the others.
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    // Several rows can be selected: 削除 takes them all, while 編集 and a double click take the
    // topmost.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setIconSize(QSize(16, 16));
    connect(m_list, &QTreeView::doubleClicked, this, &CDlgNenpiList::OnRowDoubleClicked);

    auto* add = new QPushButton(QStringLiteral("追加"), this);
    auto* edit = new QPushButton(QStringLiteral("編集"), this);
    auto* remove = new QPushButton(QStringLiteral("削除"), this);
    connect(add, &QPushButton::clicked, this, &CDlgNenpiList::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CDlgNenpiList::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CDlgNenpiList::OnDelete);

    auto* buttons = new QHBoxLayout;
    // Letters the window's menus leave free (編集 has E there).
    ui::GiveAccessKey(*add, u'A');
    ui::GiveAccessKey(*edit, u'M');
    ui::GiveAccessKey(*remove, u'D');
    for (QPushButton* button : {add, edit, remove}) {
        button->setAutoDefault(false);                        // Enter inside the pane does nothing
        button->setMinimumWidth(ui::DialogUnitsX(*this, 40)); // three fit under the list
        // A stretch before each button but the first puts 追加 at the left edge, 削除 at the right
        // edge and 編集 between them.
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
    // A hidden pane just notes that its rows are out of date, so ten changes while it is hidden
    // cost one Fill in showEvent.
    if (isVisible())
        Fill();
    else
        m_stale = true;
}

void CDlgNenpiList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_columnsStale) FitColumns();
    if (m_stale) Fill();
}

void CDlgNenpiList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // FitColumns sets the font of the list, not of the pane, so fitting does not bring control
    // back here.
    if (event->type() == QEvent::FontChange) FitColumnsWhenShown();
}

void CDlgNenpiList::Fill() {
    CWaitCursor wait;
    fuel::FillNenpiList(*m_rows, m_doc);
    // Cleared after the rows are rebuilt, so the next showEvent does not fill them again.
    m_stale = false;
}

void CDlgNenpiList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitColumnsWhenShown();
}

void CDlgNenpiList::FitColumnsWhenShown() {
    if (isVisible())
        FitColumns();
    else
        m_columnsStale = true;
}

// Each column as wide as its head and its widest cell as the style lays them
// out in the list's font, the date's with its icon, so no date or head is cut
// short at any scale or in any style. Where the four are wider than the list
// beside its vertical scroll bar, the list's font is the pane's made smaller
// by half points, down to kSmallestPoints, until they fit.
void CDlgNenpiList::FitColumns() {
    // The layout has no side margins, so the pane's width stands for the list's. The scroll bar's
    // width is taken off even when no bar shows, so the columns still fit once the rows outgrow
    // the height.
    const int room = width() - 2 * m_list->frameWidth() -
                     m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list->verticalScrollBar());
    // Each fit starts from the pane's own font, not the list's last one, so the text grows back
    // when the pane is widened.
    QFont font = this->font();
    std::array<int, CNenpiRowModel::kColumns> widths{};
    for (;;) {
        // The font has to be set before measuring, because ColumnWidths reads it from the list.
        m_list->setFont(font);
        widths = ColumnWidths();
        // A 9 point font is tried at 9, 8.5, 8 and 7.5, and the loop ends there even if the
        // columns are still too wide. A font sized in pixels reports -1 points, so it is kept as
        // it is after one measurement.
        if (std::accumulate(widths.begin(), widths.end(), 0) <= room || font.pointSizeF() <= kSmallestPoints) break;
        // std::max keeps the last step from passing the limit: 7.8 goes to 7.5, not 7.3.
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.5));
    }
    for (int column = 0; column < CNenpiRowModel::kColumns; ++column)
        m_list->header()->resizeSection(column, widths[static_cast<size_t>(column)]);
    m_columnsStale = false;
}

std::array<int, CNenpiRowModel::kColumns> CDlgNenpiList::ColumnWidths() const {
    // The width of one cell with this text: the style computes it from a filled-in item option, so
    // its own margins and the gap beside the icon are counted.
    const auto cellWidth = [this](const QString& text, bool withIcon) {
        QStyleOptionViewItem option;
        option.initFrom(m_list);
        option.font = m_list->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = text;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (withIcon) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = m_list->iconSize();
        }
        return m_list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_list).width();
    };
    // Sample texts stand in for the real rows, so a fit costs the same for any number of rows and
    // need not be repeated when they change. A column whose texts can become longer needs a longer
    // sample here.
    const QStringList widest[CNenpiRowModel::kColumns] = {
        {QStringLiteral("0000/00/00 00:00:00"), QStringLiteral("無効な日時")},
        {QStringLiteral("0000")},
        {QStringLiteral("000.0")},
        {QStringLiteral("00000")}};
    std::array<int, CNenpiRowModel::kColumns> widths{};
    for (int column = 0; column < CNenpiRowModel::kColumns; ++column) {
        int& width = widths[static_cast<size_t>(column)];
        width = m_list->header()->sectionSizeHint(column);
        for (const QString& text : widest[column]) width = std::max(width, cellWidth(text, column == 0));
    }
    return widths;
}

std::vector<fuel::CNenpiRowTexts> CDlgNenpiList::SelectedRows() const {
    QModelIndexList selected = m_list->selectionModel()->selectedRows();
    // The selection model does not promise row order; sorting makes the first element the topmost
    // row, which FirstSelectedRow relies on.
    std::ranges::sort(selected, {}, &QModelIndex::row);
    std::vector<fuel::CNenpiRowTexts> rows;
    rows.reserve(static_cast<size_t>(selected.size()));
    for (const QModelIndex& index : selected) rows.push_back(m_rows->TextsAt(index.row()));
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
    // Price, litres and distance keep the defaults of Values: 85, 10.0 and 10.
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
        // The inner block ends the wait cursor before the signal runs the page's own work.
        CWaitCursor wait;
        fuel::AppendNenpiEntry(*m_rows, m_doc, entry);
    }
    emit nenpiChanged();
}

void CDlgNenpiList::OnEdit() {
    const auto row = FirstSelectedRow();
    if (!row) {
        ui::ShowMessageBox(this, QStringLiteral("ﾒｯｾｰｼﾞが選択されていません。"));
        return;
    }
    // A row whose time cannot be found is refused before the dialog opens, unlike on a double
    // click.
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
    // The time comes from the document, the other three values from the row's texts.
    dialog.setValues({time.year, time.month, time.day, time.hour, time.minute, fuel::ParseInt(row.yen),
                      LitresOf(row.ryou), fuel::ParseInt(row.kyori)});
    if (dialog.exec() != QDialog::Accepted) return;
    // row still holds the texts from before the dialog, which name the entry to replace; the
    // dialog's entry holds the new values.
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
