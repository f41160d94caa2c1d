#include "app/VemoraApp.h"

#include "app/MainFrame.h"
#include "backup/BackupStore.h"
#include "model/SettingsStore.h"
#include "ui/PagePrinter.h"
#include "ui/VemoraView.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <chrono>
#include <utility>

namespace {
// How long the file named at the start waits for the window's first paint
// before it is read all the same (a window hidden behind others, say).
constexpr std::chrono::milliseconds kLongestWaitForPaint{500};
} // namespace

CVemoraApp::CVemoraApp(CProfileStore& profile, CPrompt& prompt, const QString& instanceFolder)
    : m_profile(profile), m_prompt(prompt), m_recentFiles(profile), m_instance(instanceFolder) {
    connect(&m_instance, &CSingleInstance::raiseRequested, this, &CVemoraApp::BringForward);
    connect(&m_instance, &CSingleInstance::openRequested, this, &CVemoraApp::OpenForSecondStart);
}

CVemoraApp::~CVemoraApp() = default;

bool CVemoraApp::InitInstance(const QStringList& arguments) {
    const CCommandLine line = CCommandLine::Parse(arguments);
    if (GiveWayToRunningInstance(line)) {
        m_readAhead.reset();
        return Fail(0);
    }

    // The document reads the settings, and on the very first start asks for
    // the user's name and password, before any window is shown.
    m_doc = std::make_unique<CVemoraDoc>(m_profile, m_prompt);
    m_doc->SetBackupRoot(backup::DefaultBackupRoot());

    if (line.action == CCommandLine::Action::fileNew) {
        m_readAhead.reset();
        if (!m_doc->OnNewDocument()) return Fail(0);
        CreateMainFrame();
        return true;
    }
    if (!PassStartGuards(line)) {
        m_readAhead.reset();
        return Fail(1);
    }
    if (line.action == CCommandLine::Action::fileOpen) {
        if (ReadAheadIsOver(line.file)) return OpenBeforeTheWindow(line.file);
        CreateMainFrame();
        OpenOnceShown(line.file);
        return true;
    }
    // Printing shows no window: the file is read, printed, and the program ends.
    if (const std::optional<std::string> failure = ReadStartFile(line.file)) {
        m_prompt.MessageBox(*failure, CPrompt::ok);
        return Fail(1);
    }
    PrintDocument(line);
    return false;
}

bool CVemoraApp::GiveWayToRunningInstance(const CCommandLine& line) {
    if (m_instance.TryToRun()) return false;
    if (ReadNoDoubleStart(m_profile) == 0) return false; // a second instance is allowed
    // The running organiser may not be ours to reach (it still starts, say):
    // then the file is not lost silently, the user is told it runs.
    if (line.action == CCommandLine::Action::fileOpen && m_instance.AskToOpen(QFileInfo(line.file).absoluteFilePath()))
        return true;
    m_prompt.MessageBox("もう起動してるけど？", CPrompt::ok);
    m_instance.AskToRaise();
    return true;
}

bool CVemoraApp::PassStartGuards(const CCommandLine& line) {
    if (line.file.isEmpty()) {
        m_prompt.MessageBox("印刷するﾌｧｲﾙが指定されていません。", CPrompt::ok);
        return false;
    }
    // A file named at the start is guarded like a new document: the login
    // first, then the lock of the open itself.
    if (m_doc->settings.startPassword == 1) {
        CString typed = m_doc->settings.userName;
        if (!m_prompt.Login(typed, m_doc->settings.password)) return false;
        m_doc->settings.userName = typed;
    }
    return m_doc->PassOpenLock();
}

std::optional<std::string> CVemoraApp::ReadStartFile(const QString& file) {
    std::optional<std::string> failure;
    {
        const CWaitCursor wait;
        const std::string path = file.toStdString();
        // Taken out, so that the reading is over (and its memory gone) whatever the outcome.
        const std::unique_ptr<CDocumentReadAhead> ahead = std::move(m_readAhead);
        failure = ahead && ahead->path() == path ? m_doc->LoadDocument(*ahead) : m_doc->LoadDocument(path);
    }
    if (!failure) m_recentFiles.Add(file);
    return failure;
}

bool CVemoraApp::ReadAheadIsOver(const QString& file) const {
    return m_readAhead && m_readAhead->path() == file.toStdString() && m_readAhead->IsRead();
}

bool CVemoraApp::OpenBeforeTheWindow(const QString& file) {
    // Taking the records costs next to nothing now, and the window's first
    // paint shows them: the page is not painted twice.
    if (const std::optional<std::string> failure = ReadStartFile(file)) {
        m_prompt.MessageBox(*failure, CPrompt::ok);
        return Fail(1);
    }
    CreateMainFrame();
    // Told once the event loop runs, as when the file is read after the first paint.
    QTimer::singleShot(0, this, &CVemoraApp::startFileOpened);
    return true;
}

void CVemoraApp::PrintDocument(const CCommandLine& line) {
    const bool named = line.action == CCommandLine::Action::filePrintTo;
    const QPrinterInfo info = named ? QPrinterInfo::printerInfo(line.printer) : QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QString message = named ? QStringLiteral("ﾌﾟﾘﾝﾀ「%1」が見つかりません。").arg(line.printer)
                                      : QStringLiteral("使えるﾌﾟﾘﾝﾀがありません。");
        m_prompt.MessageBox(message.toStdString(), CPrompt::ok);
        m_exitCode = 1;
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    ui::SetUpPrinter(printer);
    if (!ui::PrintPage(*m_doc, printer)) {
        m_prompt.MessageBox("印刷できませんでした。", CPrompt::ok);
        m_exitCode = 1;
    }
}

void CVemoraApp::CreateMainFrame() {
    m_frame = std::make_unique<CMainFrame>(*m_doc, m_recentFiles);
    m_frame->InitialUpdateViews();
    m_frame->ActivateFrame();
    m_frame->pageView()->setFocus();
    m_frame->installEventFilter(this); // hears when a dialog has closed
}

void CVemoraApp::OpenOnceShown(const QString& file) {
    m_startFile = file;
    m_startFileTimer.setSingleShot(true);
    connect(&m_startFileTimer, &QTimer::timeout, this, &CVemoraApp::OpenStartFile);
    // A window that starts minimised is not painted: its file comes at once.
    m_startFileTimer.start(m_frame->isMinimized() ? std::chrono::milliseconds(0) : kLongestWaitForPaint);
    m_frame->pageView()->installEventFilter(this);
}

bool CVemoraApp::eventFilter(QObject* watched, QEvent* event) {
    // The window is being painted: the file is read as soon as that paint
    // has reached the screen.
    if (event->type() == QEvent::Paint && m_frame && watched == m_frame->pageView()) m_startFileTimer.start(0);
    // A dialog has closed: a file handed over meanwhile is opened once the
    // dialog's own closing is done.
    if (event->type() == QEvent::WindowUnblocked && m_frame && watched == m_frame.get() && !m_secondStartFile.isEmpty())
        QTimer::singleShot(0, this, &CVemoraApp::OpenFileOfSecondStart);
    return QObject::eventFilter(watched, event);
}

void CVemoraApp::OpenStartFile() {
    m_frame->pageView()->removeEventFilter(this);
    if (const std::optional<std::string> failure = ReadStartFile(m_startFile)) {
        // The start has failed. The window goes first, so that the message
        // stands alone, as when a start fails before any window, and cannot
        // hide behind a minimised window.
        m_frame->hide();
        m_prompt.MessageBox(*failure, CPrompt::ok);
        m_exitCode = 1;
        emit startFailed(m_exitCode);
        return;
    }
    m_frame->UpdateRecentFileMenu();
    m_frame->InitialUpdateViews();
    emit startFileOpened();
}

void CVemoraApp::BringForward() {
    if (!m_frame) return;
    m_frame->ActivateFrame();
    // A dialog open in the running instance comes forward with its window.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void CVemoraApp::OpenForSecondStart(const QString& file) {
    BringForward();
    if (!m_frame) return; // printing, or not started yet
    m_secondStartFile = file;
    OpenFileOfSecondStart();
}

void CVemoraApp::OpenFileOfSecondStart() {
    // A dialog may be editing the records the open would replace.
    if (m_secondStartFile.isEmpty() || QApplication::activeModalWidget()) return;
    // The save question and the lock, as the File menu's Open has them.
    m_frame->fileCommands().OpenDocumentFile(std::exchange(m_secondStartFile, QString()));
}

bool CVemoraApp::Fail(int exitCode) {
    m_exitCode = exitCode;
    return false;
}
