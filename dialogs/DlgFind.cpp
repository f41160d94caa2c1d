/*
 * Runs a query over the document's records and lists the matches, one row per match. RunQuery() is
 * the one place that fills m_found and the list together, so row numbers, the index stored in each
 * row and m_found.matches stay in step. Refresh() wraps it to keep the user's place, and Step()
 * and window activation go through Refresh(). Each way of choosing a result ends in ShowResult(),
 * which records the row in m_lastShown and emits showRequested().
 */
#include "dialogs/DlgFind.h"

#include "search/Fold.h"
#include "widgets/DialogSupport.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString ModeName(Mode mode) {
    switch (mode) {
    case Mode::schedule: return QStringLiteral("予定表");
    case Mode::mail: return QStringLiteral("ﾒｰﾙ･携帯");
    case Mode::timetable: return QStringLiteral("時刻表");
    case Mode::fuel: return QStringLiteral("燃費");
    }
    // Reached only by a value outside the four modes; the column is then left blank.
    return {};
}

} // namespace

CDlgFind::CDlgFind(CVemoraDoc& doc, QWidget* parent) : QDialog(parent), m_finder(doc.records) {
    setWindowTitle(QStringLiteral("検索"));
    setFont(ui::DialogFont());
    setModal(false);

    auto* queryLabel = new QLabel(QStringLiteral("探す文字(&N):"), this);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("query"));
    m_query->setPlaceholderText(QStringLiteral("空白で区切ると、すべての語を含むものを探します"));
    queryLabel->setBuddy(m_query);

    auto* resultsLabel = new QLabel(QStringLiteral("見つかったもの(&R):"), this);
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setHeaderLabels(
        {QStringLiteral("表示"), QStringLiteral("場所"), QStringLiteral("項目"), QStringLiteral("内容")});
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true); // a thousand rows lay out at once
    m_results->setAllColumnsShowFocus(true);
    m_results->header()->setStretchLastSection(true);
    m_results->setColumnWidth(0, ui::DialogUnitsX(*this, 40));
    m_results->setColumnWidth(1, ui::DialogUnitsX(*this, 70));
    m_results->setColumnWidth(2, ui::DialogUnitsX(*this, 36));
    resultsLabel->setBuddy(m_results);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("count"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* show = buttons->addButton(QStringLiteral("表示(&S)"), QDialogButtonBox::ActionRole);
    // With auto-default on, a focused button clicks itself on Enter, and the close button would
    // end the search. With it off, the key passes on to keyPressEvent().
    show->setAutoDefault(false);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(queryLabel);
    layout->addWidget(m_query);
    layout->addWidget(resultsLabel);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_count);
    layout->addWidget(buttons);
    resize(ui::DialogUnitsX(*this, 320), ui::DialogUnitsX(*this, 220));

    connect(m_query, &QLineEdit::textChanged, this, &CDlgFind::RunQuery);
    connect(m_results, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ShowResult(item); });
    // currentItem() is null while the list is empty; ShowResult() ignores that.
    connect(show, &QPushButton::clicked, this, [this] { ShowResult(m_results->currentItem()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs once by hand, because textChanged has not fired yet. It needs m_query, m_results and
    // m_count to exist, so it stays last.
    RunQuery();
}

void CDlgFind::OpenForQuery() {
    show();
    raise();
    activateWindow();
    m_query->setFocus();
    m_query->selectAll();
}

QString CDlgFind::countText() const { return m_count->text(); }

void CDlgFind::RunQuery() {
    // A new query has shown nothing yet, so the next Step() starts from the current row instead of
    // moving past it. Refresh() saves the old value before calling here.
    m_lastShown = -1;
    const auto words = search::FoldQuery(m_query->text().toStdString());
    m_found = m_finder.Find(words, kShownResults);
    m_results->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(m_found.matches.size()));
    for (std::size_t i = 0; i < m_found.matches.size(); ++i) {
        const search::Match& match = m_found.matches[i];
        auto* row = new QTreeWidgetItem({ModeName(match.place.mode), Text(match.place.Describe()),
                                         Text(search::FieldLabel(match.field)), Text(match.context)});
        // The row carries its index into m_found.matches, which ShowResult() reads back. It is
        // valid only until the next run replaces both.
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        rows.append(row);
    }
    // Adds the rows in one call, so the list is not updated row by row for up to kShownResults
    // results.
    m_results->addTopLevelItems(rows);
    if (!rows.isEmpty()) m_results->setCurrentItem(rows.first());
    if (words.empty())
        m_count->clear();
    else if (m_found.total == 0)
        m_count->setText(QStringLiteral("見つかりません"));
    else if (m_found.total > m_found.matches.size())
        m_count->setText(
            QStringLiteral("%1件 (先頭の%2件を表示しています)").arg(m_found.total).arg(m_found.matches.size()));
    else
        m_count->setText(QStringLiteral("%1件").arg(m_found.total));
    // Gives the list the same count message, so a screen reader on the list can tell how many
    // results there are. It must follow the branches above that set the text.
    m_results->setAccessibleDescription(m_count->text());
}

void CDlgFind::Refresh() {
    QTreeWidgetItem* current = m_results->currentItem();
    // Kept as a row number, since RunQuery() deletes the items and the pointer in current is
    // dangling afterwards.
    const int row = current ? m_results->indexOfTopLevelItem(current) : 0;
    const int shown = m_lastShown;
    RunQuery();
    // If the list has become shorter than the old row, the first result, selected by RunQuery(),
    // stays current.
    if (row < m_results->topLevelItemCount()) m_results->setCurrentItem(m_results->topLevelItem(row));
    // If the last shown row no longer exists, m_lastShown stays -1 and the next step shows the
    // current row. A saved -1 is simply put back.
    if (shown < m_results->topLevelItemCount()) m_lastShown = shown;
}

bool CDlgFind::Step(bool forward) {
    Refresh();
    const int count = m_results->topLevelItemCount();
    if (count == 0) return false;
    // The first step after a query shows the current result itself.
    int row = m_results->currentItem() ? m_results->indexOfTopLevelItem(m_results->currentItem()) : 0;
    // Adding count - 1 steps back without a negative remainder. With 5 results, forward from row 4
    // gives 5 % 5 = 0, and back from row 0 gives 4 % 5 = 4.
    if (m_lastShown >= 0) row = (m_lastShown + (forward ? 1 : count - 1)) % count;
    m_results->setCurrentItem(m_results->topLevelItem(row));
    ShowResult(m_results->currentItem());
    return true;
}

void CDlgFind::ShowResult(const QTreeWidgetItem* item) {
    if (!item) return;
    const auto index = item->data(0, Qt::UserRole).toULongLong();
    // Guards the array access; a row without a valid index is ignored and m_lastShown is left
    // alone.
    if (index >= m_found.matches.size()) return;
    m_lastShown = static_cast<int>(index);
    emit showRequested(m_found.matches[index]);
}

void CDlgFind::changeEvent(QEvent* event) {
    // ActivationChange arrives both when the window gains and when it loses activation; only the
    // gain runs the query again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
    QDialog::changeEvent(event);
}

void CDlgFind::keyPressEvent(QKeyEvent* event) {
    // Enter shows the current result wherever the focus is in the window;
    // the dialog has no default button to close it. The list shows it
    // itself (itemActivated) and passes the key on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Skipping the list keeps one Enter from emitting showRequested() twice.
        if (focusWidget() != m_results) ShowResult(m_results->currentItem());
        return;
    }
    QDialog::keyPressEvent(event);
}
