/*
 * Lists the kept generations of a file and lets the user pick one. RowOf turns each summary into a
 * row, with record counts if the generation could be read and a message if not. The rows stay in
 * the order of the vector passed in, and chosen() returns a position in that same vector, so the
 * list must not be sorted or filtered here. The dialog restores nothing itself; the caller acts on
 * the position.
 */
#include "dialogs/DlgRestoreBackup.h"

#include "model/GenerationSummary.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// When the generation was kept, on the user's clock.
QString KeptAt(const backup::CGeneration& generation) {
    // The count is used as seconds, so generation.time has to keep a resolution of whole seconds.
    // fromSecsSinceEpoch then gives local time.
    const auto seconds = generation.time.time_since_epoch().count();
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The Japanese locale groups digits whatever the system setting is: 12345 becomes 12,345.
QString Number(long long value) { return QLocale(QLocale::Japanese).toString(value); }

QTreeWidgetItem* RowOf(const CGenerationSummary& summary) {
    // A readable generation fills all six columns. An unreadable one fills three: time, size and
    // the message, which lands in the column headed 予定.
    QStringList columns{KeptAt(summary.generation),
                        QStringLiteral("%1 ﾊﾞｲﾄ").arg(Number(static_cast<long long>(summary.generation.size)))};
    if (const auto& counts = summary.counts)
        columns << Number(counts->titles) << Number(counts->contacts) << Number(counts->timetables)
                << Number(counts->refuellings);
    else
        columns << QStringLiteral("読み込めません");
    auto* row = new QTreeWidgetItem(columns);
    // Starts at 1 so that the time stays left-aligned while sizes and counts line up on the right.
    for (int column = 1; column < columns.size(); ++column) row->setTextAlignment(column, Qt::AlignRight);
    // Column 2 holds text instead of a count here, so the right alignment set above is undone, and
    // the tooltip gives the reason.
    if (!summary.counts) {
        row->setTextAlignment(2, Qt::AlignLeft);
        row->setToolTip(2, QString::fromStdString(summary.problem));
    }
    return row;
}

} // namespace

CDlgRestoreBackup::CDlgRestoreBackup(const std::vector<CGenerationSummary>& generations, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟから復元"));
    setFont(ui::DialogFont());
    setModal(true);

    m_list->setObjectName(QStringLiteral("generations"));
    m_list->setAccessibleName(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟの一覧"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("保存した日時"), QStringLiteral("ｻｲｽﾞ"), QStringLiteral("予定"),
                             QStringLiteral("連絡先"), QStringLiteral("時刻表"), QStringLiteral("給油")});
    // The row index becomes the result of chosen(), so every summary gets a row, even an
    // unreadable one.
    for (const CGenerationSummary& summary : generations) m_list->addTopLevelItem(RowOf(summary));
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The counts stay beside their heads instead of at the far right.
    m_list->header()->setStretchLastSection(false);
    m_list->setMinimumWidth(ui::DialogUnitsX(*this, 300));
    auto* label = new QLabel(QStringLiteral("戻すﾊﾞｯｸｱｯﾌﾟ(&L):"), this);
    label->setBuddy(m_list);
    auto* note = new QLabel(
        QStringLiteral("選んだ内容が開いているﾌｧｲﾙの内容になります。上書き保存するまでﾌｧｲﾙは変わりません。"), this);
    note->setWordWrap(true);

    const auto [ok, cancel] = ui::AddOkCancelButtons(*this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // A double click on a row, or Enter, takes it.
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    // OK follows the current row from here on, so it cannot be pressed while no row is current.
    connect(m_list, &QTreeWidget::currentItemChanged, ok,
            [ok](QTreeWidgetItem* current) { ok->setEnabled(current != nullptr); });
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    // An empty list never emits currentItemChanged, so the state of OK is also set once directly.
    ok->setEnabled(m_list->currentItem() != nullptr);
    ui::SetTabOrder({m_list, ok, cancel});
    m_list->setFocus();
}

// Gives nothing if no row is current, as with an empty list. The current row is reported after
// Cancel as well, so the result of exec() has to be checked first.
std::optional<std::size_t> CDlgRestoreBackup::chosen() const {
    QTreeWidgetItem* current = m_list->currentItem();
    if (!current) return std::nullopt;
    return static_cast<std::size_t>(m_list->indexOfTopLevelItem(current));
}
