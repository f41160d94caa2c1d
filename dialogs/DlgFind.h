// CDlgFind: the find window. A modeless window beside the main window with
// the query field and the list of what the query finds, which follows every
// keystroke. Enter or a double click on a result asks for it to be shown;
// the main window's F3 and Shift+F3 step through the list from the page.
// The list is found again when the window next comes to the front or steps
// after the document changed, so that it always names what is there.
#pragma once

#include "model/DocumentObserver.h"
#include "model/VemoraDoc.h"
#include "search/Find.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgFind : public QDialog, public CDocumentObserver {
    Q_OBJECT
public:
    // The most results the list holds; the count names them all.
    static constexpr std::size_t kShownResults = 1000;

    explicit CDlgFind(CVemoraDoc& doc, QWidget* parent = nullptr);
    ~CDlgFind() override;

    // Shown in front with the query selected in its field, to be typed over.
    void OpenForQuery();

    QLineEdit* queryField() const { return m_query; }
    QTreeWidget* resultList() const { return m_results; }
    // What the count under the list says: "3件", "見つかりません", ...
    QString countText() const;

    // The result after (forward) or before the current one made current and
    // shown, wrapping at the ends; false when there is none.
    bool Step(bool forward);
    // The document changed: the list is found again before it is next used.
    void MarkStale() { m_stale = true; }

    void OnStepsChanged() override { MarkStale(); }

signals:
    // The result is to be shown on the page.
    void showRequested(const search::Match& match);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunQuery();
    void RefreshIfStale();
    void ShowResult(const QTreeWidgetItem* item);

    CVemoraDoc& m_doc;
    QLineEdit* m_query;
    QTreeWidget* m_results;
    QLabel* m_count;
    search::CFinder m_finder;
    search::Results m_found;
    int m_lastShown = -1; // the result shown last; none since the query
    bool m_stale = false;
};
