#include "app/MainFrame.h"

#include "app/AppIcon.h"
#include "app/DlgAbout.h"
#include "app/HelpWindow.h"
#include "app/MemoView.h"
#include "dialogs/DlgFind.h"
#include "export/ExportCommand.h"
#include "model/MemoText.h"
#include "model/TextExport.h"
#include "res/CommandTable.h"
#include "ui/VemoraView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>

namespace {

using namespace res::cmd;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The mode each mode command switches to.
constexpr std::pair<int, Mode> kModeCommands[] = {
    {kModeSchedule, Mode::schedule}, {kModeMail, Mode::mail}, {kModeJikoku, Mode::timetable}, {kModeNenpi, Mode::fuel}};

// A menu text without the key shown after its tab: the action's own text,
// which screen readers read out. The key is the action's shortcut.
QString ActionText(const char* menuText) { return Text(menuText).section(QLatin1Char('\t'), 0, 0); }

} // namespace

CMainFrame::CMainFrame(CVemoraDoc& doc, CRecentFileList& recentFiles, QWidget* parent)
    : CPersistentFrame(doc.profile(), parent), m_doc(doc), m_recentFiles(recentFiles),
      m_fileCommands(doc, recentFiles, this) {
    setWindowIcon(AppIcon());
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateClient();
    ConnectCommands();
    UpdateRecentFileMenu();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The focus leaves the frame's widgets while the window base class takes
    // them down, when this frame is no longer there to hear of it.
    disconnect(m_focusWatch);
}

QAction* CMainFrame::action(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateActions() {
    for (const res::Command& command : res::Commands()) {
        auto* created = new QAction(ActionText(command.menuText), this);
        created->setData(command.id);
        created->setStatusTip(Text(res::StatusText(command.id)));
        created->setToolTip(Text(res::ToolTip(command.id)));
        if (*command.icon) created->setIcon(ToolBarIcon(Text(res::IconPath(command))));
        m_actions[command.id] = created;
        addAction(created); // its key works wherever the window has the focus
    }
    for (const res::Accelerator& accelerator : res::Accelerators())
        action(accelerator.id)->setShortcut(QKeySequence(Text(accelerator.keys), QKeySequence::PortableText));
    // The menu shows "Del" beside Delete, yet the key itself is bound to
    // nothing: a widget shortcut of the main window, which never holds the
    // keyboard focus itself, never fires.
    action(kEditDelete)->setShortcut(QKeySequence(QKeySequence::Delete));
    action(kEditDelete)->setShortcutContext(Qt::WidgetShortcut);
    for (int i = 0; i < res::cmd::kRecentFileCount; ++i) {
        auto* recent = new QAction(this);
        recent->setData(kRecentFile1 + i);
        recent->setStatusTip(Text(res::StatusText(kRecentFile1)));
        m_recentFileActions.push_back(recent);
    }
    action(kViewToolBar)->setCheckable(true);
    action(kViewToolBar)->setChecked(true);
    for (const auto& [id, mode] : kModeCommands) action(id)->setCheckable(true);
}

void CMainFrame::CreateMenus() {
    for (const res::Menu& menuEntry : res::MenuBar()) {
        QMenu* menu = menuBar()->addMenu(Text(menuEntry.title));
        for (const int id : menuEntry.items) {
            if (id == res::kSeparator) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(action(id));
            if (id == kRecentFile1) menu->addActions({m_recentFileActions.begin(), m_recentFileActions.end()});
        }
        // The state of every command is brought up to date as a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar")); // the name its saved state goes by
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const int id : res::ToolBar()) {
        if (id == res::kSeparator)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(action(id));
    }
    addToolBar(Qt::LeftToolBarArea, m_toolBar);
}

void CMainFrame::CreateClient() {
    m_splitter = new QSplitter(Qt::Vertical, this);
    // The page view registers with the document first, so that every
    // notification of the document reaches it before the memo pane.
    m_pageView = new CVemoraView(m_doc, m_splitter);
    m_memoView = new CMemoView(m_doc, m_splitter);
    m_splitter->addWidget(m_pageView);
    m_splitter->addWidget(m_memoView);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    // The page view opens tall enough for the whole page; the memo pane takes
    // the rest and every later change of the window's height.
    m_splitter->setSizes({m_pageView->sizeHint().height(), height()});
    setCentralWidget(m_splitter);
    setFocusProxy(m_pageView);
}

void CMainFrame::ConnectCommands() {
    auto on = [this](int id, auto handler) { connect(action(id), &QAction::triggered, this, handler); };

    on(kFileNew, [this] { m_fileCommands.OnFileNew(); });
    on(kFileOpen, [this] { m_fileCommands.OnFileOpen(); });
    on(kFileSave, [this] { m_fileCommands.OnFileSave(); });
    on(kFileSaveAs, [this] { m_fileCommands.OnFileSaveAs(); });
    on(kOldFormatImport, [this] { m_fileCommands.OnOldFormatImport(); });
    on(kRestoreBackup, [this] { m_fileCommands.OnRestoreBackup(); });
    on(kICalendarImport, [this] { m_fileCommands.OnImport(ImportFormat::iCalendar); });
    on(kVCardImport, [this] { m_fileCommands.OnImport(ImportFormat::vCard); });
    on(kCsvImport, [this] { m_fileCommands.OnImport(ImportFormat::csv); });
    on(kTextExport, [this] { RunTextExport(m_doc); });
    on(kICalendarExport, [this] { RunExport(m_doc, ExportFormat::iCalendar); });
    on(kVCardExport, [this] { RunExport(m_doc, ExportFormat::vCard); });
    on(kCsvExport, [this] { RunExport(m_doc, ExportFormat::csv); });
    on(kFilePrint, [this] { m_pageView->OnFilePrint(); });
    on(kFilePrintDirect, [this] { m_pageView->OnFilePrintDirect(); });
    on(kFilePrintPreview, [this] { m_pageView->OnFilePrintPreview(); });
    on(kFilePrintSetup, [this] { m_pageView->OnFilePrintSetup(); });
    on(kAppExit, &QWidget::close);
    on(kRestDays, [this] { m_pageView->OnRestDays(); });
    on(kCalendarGoTo, [this] { m_pageView->OnJumpDate(); });
    on(kCalendarFirst, [this] { m_pageView->OnFirstDayTitle(); });
    on(kCalendarLast, [this] { m_pageView->OnLastDayTitle(); });
    // "前へ(E)" turns forward, "後へ(&U)" back.
    on(kPageForward, [this] { m_pageView->TurnPage(CPageEditor::forward); });
    on(kPageBack, [this] { m_pageView->TurnPage(CPageEditor::back); });
    on(kProperties, [this] { m_pageView->OnProperties(); });
    for (int i = 0; i < res::cmd::kRecentFileCount; ++i)
        connect(m_recentFileActions[i], &QAction::triggered, this, [this, i] { m_fileCommands.OnOpenRecentFile(i); });
    connect(&m_fileCommands, &CFileCommands::documentReplaced, this, &CMainFrame::InitialUpdateViews);
    connect(&m_fileCommands, &CFileCommands::recordsImported, this, [this] {
        m_pageView->update();
        UpdateCommandStates();
    });
    connect(&m_fileCommands, &CFileCommands::recentFilesChanged, this, &CMainFrame::UpdateRecentFileMenu);
    // Shown until the next status text takes its place: told, not in the way.
    connect(&m_fileCommands, &CFileCommands::backupFailed, statusBar(),
            [bar = statusBar()](const QString& message) { bar->showMessage(message); });

    for (const int id : {kEditUndo, kEditRedo, kEditCut, kEditCopy, kEditPaste, kEditDelete})
        on(id, [this, id] { OnEditCommand(id); });
    connect(m_pageView, &CVemoraView::commandStatesChanged, this, &CMainFrame::UpdateCommandStates);
    connect(m_memoView, &QPlainTextEdit::undoAvailable, this, &CMainFrame::UpdateCommandStates);
    connect(m_memoView, &QPlainTextEdit::redoAvailable, this, &CMainFrame::UpdateCommandStates);
    connect(m_memoView, &QPlainTextEdit::copyAvailable, this, &CMainFrame::UpdateCommandStates);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandStates);
    // A memo is stored as it is typed, which changes the document without a step.
    connect(m_memoView, &QPlainTextEdit::textChanged, this, &CMainFrame::UpdateTitle);

    connect(action(kViewToolBar), &QAction::triggered, m_toolBar, &QToolBar::setVisible);
    connect(m_toolBar, &QToolBar::visibilityChanged, action(kViewToolBar), &QAction::setChecked);
    for (const auto& [id, mode] : kModeCommands) on(id, [this, mode = mode] { OnViewMode(mode); });

    on(kEditFind, &CMainFrame::OnFind);
    on(kEditFindNext, [this] { OnFindStep(true); });
    on(kEditFindPrevious, [this] { OnFindStep(false); });

    on(kHelpContents, &CMainFrame::OnHelp);
    on(kAppAbout, &CMainFrame::OnAbout);
    // kHelpKey (F1) keeps its key and has no handler, so the key does nothing.

    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

void CMainFrame::InitialUpdateViews() {
    m_pageView->OnInitialUpdate();
    m_memoView->OnInitialUpdate();
    UpdateCommandStates();
}

bool CMainFrame::QueryClose() { return m_fileCommands.SaveModified(); }

void CMainFrame::OnFocusChanged(QWidget* now) {
    // Menus, dialogs and the tool bar leave the active pane as it was.
    if (now == m_memoView)
        m_memoActive = true;
    else if (now && (now == m_pageView || m_pageView->isAncestorOf(now)))
        m_memoActive = false;
    else
        return;
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    // The Edit commands act on the memo text while the memo pane is active,
    // on the page's selected item and the document's steps while the page
    // view is; the memo text has no delete command.
    const bool memo = m_memoActive;
    UpdateUndoCommands(memo);
    const bool selection = memo && m_memoView->textCursor().hasSelection();
    action(kEditCut)->setEnabled(!memo || selection);
    action(kEditCopy)->setEnabled(!memo || selection);
    action(kEditPaste)->setEnabled(memo ? m_memoView->canPaste() : m_pageView->CanPaste());
    action(kEditDelete)->setEnabled(!memo);
    // The mode commands and the rest days belong to the page view: live
    // while it is active. The calendar commands belong to the document.
    for (const auto& [id, mode] : kModeCommands) {
        action(id)->setEnabled(!memo);
        action(id)->setChecked(m_doc.view.mode == mode);
    }
    action(kRestDays)->setEnabled(!memo);
    // Every step, undo, save, New and Open passes here.
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    const std::string& path = m_doc.GetPathName();
    const QString file = path.empty() ? QStringLiteral("無題") : QFileInfo(Text(path)).fileName();
    // "[*]" is where the window shows its mark of unsaved changes.
    setWindowTitle(file + QStringLiteral("[*] - ") + Text(res::kFrameTitle));
    setWindowModified(m_doc.IsModified());
}

void CMainFrame::UpdateUndoCommands(bool memo) {
    const CUndoStack& steps = m_doc.undo;
    const QTextDocument& memoText = *m_memoView->document();
    action(kEditUndo)->setEnabled(memo ? memoText.isUndoAvailable() : steps.CanUndo());
    action(kEditRedo)->setEnabled(memo ? memoText.isRedoAvailable() : steps.CanRedo());
    // On the page the status texts name the step: "ﾀｲﾄﾙの入力を元に戻します".
    const bool named = !memo && steps.CanUndo();
    action(kEditUndo)->setStatusTip(named ? Text(steps.UndoLabel()) + QStringLiteral("を元に戻します")
                                          : Text(res::StatusText(kEditUndo)));
    const bool namedRedo = !memo && steps.CanRedo();
    action(kEditRedo)->setStatusTip(namedRedo ? Text(steps.RedoLabel()) + QStringLiteral("をやり直します")
                                              : Text(res::StatusText(kEditRedo)));
}

void CMainFrame::UpdateRecentFileMenu() {
    const QStringList& files = m_recentFiles.files();
    action(kRecentFile1)->setVisible(files.isEmpty());
    action(kRecentFile1)->setEnabled(false); // the greyed placeholder of an empty list
    for (int i = 0; i < res::cmd::kRecentFileCount; ++i) {
        QAction* recent = m_recentFileActions[i];
        recent->setVisible(i < files.size());
        if (i >= files.size()) continue;
        const QString shown = fontMetrics().elidedText(QDir::toNativeSeparators(files[i]), Qt::ElideMiddle, 400);
        recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(shown).replace('&', QLatin1String("&&"))));
    }
}

void CMainFrame::OnViewMode(Mode mode) {
    m_pageView->SwitchMode(mode);
    UpdateCommandStates();
}

void CMainFrame::OnEditCommand(int id) {
    if (m_memoActive) {
        switch (id) {
        case kEditUndo: m_memoView->undo(); break;
        case kEditRedo: m_memoView->redo(); break;
        case kEditCut: m_memoView->cut(); break;
        case kEditCopy: m_memoView->copy(); break;
        case kEditPaste: m_memoView->paste(); break;
        }
        return;
    }
    switch (id) {
    case kEditUndo: m_pageView->OnEditUndo(); break;
    case kEditRedo: m_pageView->OnEditRedo(); break;
    case kEditCut: m_pageView->OnEditCut(); break;
    case kEditCopy: m_pageView->OnEditCopy(); break;
    case kEditPaste: m_pageView->OnEditPaste(); break;
    case kEditDelete: m_pageView->OnEditDelete(); break;
    }
    UpdateCommandStates();
}

CDlgFind* CMainFrame::findWindow() const { return m_findWindow; }

void CMainFrame::OnFind() {
    if (!m_findWindow) {
        m_findWindow = new CDlgFind(m_doc, this);
        // F3 and Shift+F3 step through the results from the find window too.
        m_findWindow->addActions({action(kEditFindNext), action(kEditFindPrevious)});
        connect(m_findWindow, &CDlgFind::showRequested, this, &CMainFrame::ShowFound);
        // Beside the window where the screen has room, so that the page and
        // the memo it shows stay in sight.
        const QRect screen = this->screen()->availableGeometry();
        const QPoint right = frameGeometry().topRight() + QPoint(1, 0);
        if (right.x() + m_findWindow->width() <= screen.right()) m_findWindow->move(right);
    }
    m_findWindow->OpenForQuery();
}

void CMainFrame::OnFindStep(bool forward) {
    // Without results to step through, the find window opens for a query.
    if (!m_findWindow || !m_findWindow->Step(forward)) OnFind();
}

void CMainFrame::ShowFound(const search::Match& match) {
    m_doc.view.ShowPlaceOf(match.place.ShownIn(m_doc.view));
    m_pageView->SwitchMode(match.place.mode); // the page repainted, the memo of the place shown
    UpdateCommandStates();
    if (!search::IsMemo(match.field)) return;
    // The match in the memo as the pane shows it: its place counted in the
    // pane's characters, line breaks as one.
    const std::string_view stored = match.text.bytes();
    const auto shownAt = [&](std::size_t bytes) {
        return static_cast<int>(CMemoText(CString(stored.substr(0, bytes))).shownSize());
    };
    // A memo shorter than the match is not the memo the pane shows.
    if (m_memoView->SelectShown(shownAt(match.at), shownAt(match.at + match.length))) m_memoView->ensureCursorVisible();
}

void CMainFrame::OnHelp() {
    if (!m_helpWindow) m_helpWindow = new CHelpWindow(this);
    m_helpWindow->ShowContents();
}

void CMainFrame::OnAbout() {
    CDlgAbout about(this);
    about.exec();
}
