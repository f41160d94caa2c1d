// CMainFrame: the main window. A tool bar (docked on the left until the user
// moves it), the menu bar and the keys of the command table, each command one
// action shared by all three; below them a splitter with the page view above
// the memo pane. The title names the open file ("FILE.vmr - 暦丸", "無題 - 暦丸"
// for a document never saved) and marks it while it has unsaved changes.
#pragma once

#include "app/FileCommands.h"
#include "app/PersistentFrame.h"
#include "app/RecentFileList.h"
#include "model/VemoraDoc.h"

#include <QPointer>

#include <map>
#include <vector>

class CDlgFind;
class CHelpWindow;
class CMemoView;
class CVemoraView;
class QAction;
class QMenu;
class QSplitter;
class QToolBar;
namespace search {
struct Match;
}

class CMainFrame : public CPersistentFrame {
    Q_OBJECT
public:
    CMainFrame(CVemoraDoc& doc, CRecentFileList& recentFiles, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of a command number (nullptr for a number the window lacks).
    // Later parts of the program connect their handlers here.
    QAction* action(int id) const;
    QAction* recentFileAction(int index) const { return m_recentFileActions.at(index); }

    CVemoraView* pageView() const { return m_pageView; }
    CMemoView* memoView() const { return m_memoView; }
    QToolBar* toolBar() const { return m_toolBar; }
    QSplitter* splitter() const { return m_splitter; }
    CFileCommands& fileCommands() { return m_fileCommands; }
    // The find window, once 検索 has opened it.
    CDlgFind* findWindow() const;

    // Both views show the document afresh (after New and Open).
    void InitialUpdateViews();
    // The File menu offers the recent files as the list holds them now.
    void UpdateRecentFileMenu();
    // Which pane the Edit and page commands act on: the one that had the
    // keyboard focus last (the page view at the start).
    bool IsMemoActive() const { return m_memoActive; }

protected:
    bool QueryClose() override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateClient();
    void ConnectCommands();
    void OnFocusChanged(QWidget* now);
    void UpdateCommandStates();
    void UpdateTitle();
    void UpdateUndoCommands(bool memo);
    void OnViewMode(Mode mode);
    void OnEditCommand(int id);
    void OnFind();
    void OnFindStep(bool forward);
    // The page shows the result's place with its item selected, the memo
    // pane its memo with the match selected.
    void ShowFound(const search::Match& match);
    void OnHelp();
    void OnAbout();

    CVemoraDoc& m_doc;
    CRecentFileList& m_recentFiles;
    CFileCommands m_fileCommands;
    std::map<int, QAction*> m_actions;
    std::vector<QAction*> m_recentFileActions;
    QToolBar* m_toolBar = nullptr;
    QSplitter* m_splitter = nullptr;
    CVemoraView* m_pageView = nullptr;
    CMemoView* m_memoView = nullptr;
    QPointer<CHelpWindow> m_helpWindow;
    QPointer<CDlgFind> m_findWindow;
    QMetaObject::Connection m_focusWatch; // ends before the frame's widgets go
    bool m_memoActive = false;
};
