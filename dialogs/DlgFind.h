// CDlgFind: the find window. A modeless window beside the main window with
// the query field and the list of what the query finds, which follows every
// keystroke. Enter or a double click on a result asks for it to be shown;
// the main window's F3 and Shift+F3 step through the list from the page.
// The list is found again whenever the window comes to the front and at every
// step, so that it names what the document holds after any change (a memo's
// keystrokes tell nobody; finding again costs what a keystroke's query does).
#pragma once

#include "model/VemoraDoc.h"
#include "search/Find.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgFind : public QDialog {
    Q_OBJECT
public:
    // The most results the list holds; the count names them all.
    static constexpr std::size_t kShownResults = 1000;

    explicit CDlgFind(CVemoraDoc& doc, QWidget* parent = nullptr);

    // Shown in front with the query selected in its field, to be typed over.
    void OpenForQuery();

    QLineEdit* queryField() const { return m_query; }
    QTreeWidget* resultList() const { return m_results; }
    // What the count under the list says: "3件", "見つかりません", ...
    QString countText() const;

    // The result after (forward) or before the current one made current and
    // shown, wrapping at the ends; false when there is none.
    bool Step(bool forward);
signals:
    // The result is to be shown on the page.
    void showRequested(const search::Match& match);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunQuery();
    // The query run again, the current and the last shown result kept by their row.
    void Refresh();
    void ShowResult(const QTreeWidgetItem* item);

    QLineEdit* m_query;
    QTreeWidget* m_results;
    QLabel* m_count;
    search::CFinder m_finder;
    search::Results m_found;
    int m_lastShown = -1; // the result shown last; none since the query
};
