// Start-up: the first run, the login and lock of the start, the command line
// and the single-instance rule, decided by a lock of this user's alone.
#include "tests/Sjis.h"
#include "model/SettingsStore.h"
#include "tests/support/PromptLog.h"
#include "tests/support/qt/AppStart.h"
#include "app/CommandLine.h"
#include "app/InstanceLock.h"
#include "app/MainFrame.h"
#include "app/MemoView.h"
#include "app/VemoraApp.h"
#include "model/DocumentFile.h"
#include "platform/qt/QSettingsProfile.h"
#include "ui/VemoraView.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QLocalSocket>
#include <QLockFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace profile_names;
using Action = CCommandLine::Action;
using test_support::AppStart;
using test_support::Asked;

namespace {

enum class Window { none, hidden, shown };

Window MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CMainFrame*>(w)) return w->isVisible() ? Window::shown : Window::hidden;
    return Window::none;
}

// Notes, at every question, what became of the main window and whether the
// wait cursor was on.
class WatchingPrompt : public CScriptedPrompt {
public:
    struct Moment {
        Window window;
        bool waitCursor;
    };
    std::vector<Moment> moments; // one for each entry of asked

    Answer MessageBox(const std::string& text, Buttons buttons) override {
        Note();
        return CScriptedPrompt::MessageBox(text, buttons);
    }
    bool Login(CString& userName, const CString& storedPassword) override {
        Note();
        return CScriptedPrompt::Login(userName, storedPassword);
    }
    bool Lock(CString& userName, const CString& storedPassword) override {
        Note();
        return CScriptedPrompt::Lock(userName, storedPassword);
    }
    void Welcome(CString& userName, CString& password) override {
        Note();
        CScriptedPrompt::Welcome(userName, password);
    }

private:
    void Note() { moments.push_back({MainWindow(), QGuiApplication::overrideCursor() != nullptr}); }
};

// Notes whether the document still held no records when the view was first painted.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& view, const CVemoraDoc& doc) : m_doc(doc) { view.installEventFilter(this); }
    std::optional<bool> emptyAtFirstPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !emptyAtFirstPaint)
            emptyAtFirstPaint = m_doc.records.dayTitleList.IsEmpty();
        return QObject::eventFilter(watched, event);
    }

private:
    const CVemoraDoc& m_doc;
};

const QString kFixture = QStringLiteral(VEMORA_TEST_DATA "/all-records.vmr");

// A second start, in a thread as another process would run beside this
// one, which answers it meanwhile: what it asked and whether it gave way.
struct SecondStart {
    std::vector<std::string> asked;
    bool refused = false;
};
SecondStart RunSecondStart(const CMemoryProfileStore& profile, const QString& instance, const QStringList& arguments) {
    CMemoryProfileStore secondProfile = profile;
    CScriptedPrompt secondPrompt;
    std::atomic<bool> finished = false;
    SecondStart result;
    std::thread secondStart([&] {
        CVemoraApp second(secondProfile, secondPrompt, instance);
        result.refused = !second.InitInstance(arguments);
        finished = true;
    });
    while (!finished) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    secondStart.join();
    result.asked = secondPrompt.asked;
    return result;
}

// Keeps every paint from the widget, as from a window that stays covered.
class PaintSwallower : public QObject {
public:
    explicit PaintSwallower(QWidget& widget) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Paint || QObject::eventFilter(watched, event);
    }
};

#ifdef Q_OS_UNIX
// A process of the user nobody that listens on a Unix socket at path and
// ends with the first line it hears.
class ForeignListener {
public:
    static constexpr int kHeardRaise = 10;
    static constexpr int kHeardProbe = 11;

    explicit ForeignListener(const QByteArray& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        m_child = ::fork();
        if (m_child == 0) ::_exit(Listen(path, ready[1]));
        ::close(ready[1]);
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1) m_child = -1; // it could not listen
        ::close(ready[0]);
    }
    ~ForeignListener() {
        if (m_child <= 0) return;
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    ForeignListener(const ForeignListener&) = delete;
    ForeignListener& operator=(const ForeignListener&) = delete;

    // kHeardRaise, kHeardProbe, 1 for another line, or -1.
    int ExitCode() {
        int status = 0;
        if (m_child <= 0 || ::waitpid(m_child, &status, 0) != m_child) return -1;
        m_child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static int Listen(const QByteArray& path, int ready) {
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) return 2;
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(),
                    std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
        if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 8) != 0)
            return 3;
        if (::write(ready, "r", 1) != 1) return 4;
        ::alarm(30); // never outlives a test that went wrong
        for (;;) {
            const int connection = ::accept(server, nullptr, nullptr);
            if (connection < 0) return 5;
            char line[16];
            const ssize_t n = ::read(connection, line, sizeof line);
            ::close(connection);
            if (n <= 0) continue; // it said nothing
            const std::string_view heard(line, static_cast<std::size_t>(n));
            return heard == "raise\n" ? kHeardRaise : heard == "probe\n" ? kHeardProbe : 1;
        }
    }

    pid_t m_child = -1;
};
#endif

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString instance; // a folder of its own for every test

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        instance = dir->path();
    }
    void cleanup() { dir.reset(); }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("printer");
        QTest::newRow("nothing") << QStringList{} << int(Action::fileNew) << ""
                                 << "";
        QTest::newRow("a file") << QStringList{"a.vmr"} << int(Action::fileOpen) << "a.vmr"
                                << "";
        QTest::newRow("an absolute Unix path") << QStringList{"/home/u/p"} << int(Action::fileOpen) << "/home/u/p"
                                               << "";
        QTest::newRow("print") << QStringList{"/p", "a.vmr"} << int(Action::filePrint) << "a.vmr"
                               << "";
        QTest::newRow("print, other spelling") << QStringList{"-P", "a.vmr"} << int(Action::filePrint) << "a.vmr"
                                               << "";
        QTest::newRow("print to") << QStringList{"/pt", "a.vmr", "Laser", "driver", "port"} << int(Action::filePrintTo)
                                  << "a.vmr"
                                  << "Laser";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, file);
        QFETCH(QString, printer);
        const CCommandLine line = CCommandLine::Parse(arguments);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.file, file);
        QCOMPARE(line.printer, printer);
    }

    void freshProfileWelcomesBeforeTheMainWindow() {
        CMemoryProfileStore profile;
        WatchingPrompt prompt;
        prompt.welcomeAnswers = {{Sjis("花子"), CString()}};
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(app.InitInstance({}));
        QCOMPARE(prompt.asked.front(), std::string("welcome:誰か"));
        QVERIFY(prompt.moments.front().window == Window::none);
        QVERIFY(app.mainFrame()->isVisible());
        QCOMPARE(app.document()->settings.userName, Sjis("花子"));
    }

    void configuredProfileStartsWithoutQuestions() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        profile.WriteProfileInt(kSettings, kJoutai, 2);
        QVERIFY(app.InitInstance({}));
        QVERIFY(prompt.asked.empty());
        QCOMPARE(app.document()->view.mode, Mode::timetable); // opens in the remembered mode
    }

    void cancelledStartUpLoginEndsTheProgram() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        profile.WriteProfileInt(kSettings, kPass, 1);
        prompt.loginAnswers = {{false, {}}};
        QVERIFY(!app.InitInstance({}));
        QVERIFY(Asked(prompt, "login:"));
        QVERIFY(!app.mainFrame());
    }

    void fileOnTheCommandLineOpensAfterLoginAndLock() {
        AppStart<WatchingPrompt> start(instance);
        auto& [profile, prompt, app] = start;
        profile.WriteProfileInt(kSettings, kPass, 1);
        profile.WriteProfileInt(kSettings, kSettei, 1);
        profile.WriteProfileString(kSettings, kName, Sjis("太郎"));
        prompt.loginAnswers = {{true, Sjis("次郎")}};
        prompt.lockAnswers = {{true, Sjis("次郎")}};
        QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
        QVERIFY(app.InitInstance({kFixture}));
        QCOMPARE(prompt.asked, (std::vector<std::string>{"login:太郎", "lock:次郎"}));
        QVERIFY(std::ranges::all_of(prompt.moments, [](const auto& m) { return m.window == Window::none; }));
        QVERIFY(opened.wait());
        QCOMPARE(QString::fromStdString(app.document()->GetPathName()), kFixture);
        QVERIFY(!app.document()->records.dayTitleList.IsEmpty());
        QVERIFY(!app.document()->IsModified());
        // The list keeps whole paths: on Windows the fixture's gains its drive.
        QCOMPARE(app.recentFiles().files(), QStringList{QFileInfo(kFixture).absoluteFilePath()});
        QCOMPARE(prompt.asked.size(), std::size_t(2)); // nothing more was asked
    }

    void theWindowAppearsBeforeItsFileIsRead() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
        QVERIFY(app.InitInstance({kFixture}));
        CMainFrame& frame = *app.mainFrame();
        FirstPaintWatcher watcher(*frame.pageView(), *app.document());
        QVERIFY(frame.isVisible());
        QVERIFY(app.document()->GetPathName().empty());
        QVERIFY(!frame.recentFileAction(0)->isVisible());

        QVERIFY(opened.wait());
        QCOMPARE(watcher.emptyAtFirstPaint, std::optional<bool>(true));
        QVERIFY(!app.document()->records.dayTitleList.IsEmpty());
        // The File menu offers the file, and no wait cursor is left behind.
        QVERIFY(frame.recentFileAction(0)->isVisible());
        QVERIFY(frame.recentFileAction(0)->text().contains(QFileInfo(kFixture).fileName()));
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(opened.count(), 1);
    }

    void aStartThatChangesNoSettingLeavesTheSettingsFileAlone() {
        const QString settings = dir->filePath(QStringLiteral("settings.ini"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Settings]\njoutai=2\n"); // past the first run
        }
        // Opens the fixture at the start, then closes the window as the user does.
        const auto startAndClose = [&] {
            CQSettingsProfile profile(settings);
            CScriptedPrompt prompt;
            CVemoraApp app(profile, prompt, instance);
            QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
            QVERIFY(app.InitInstance({kFixture}));
            QVERIFY(opened.wait());
            QVERIFY(app.mainFrame()->close());
        };
        startAndClose(); // the file joins the recent files, the window its placement
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Set far back, so that a rewrite within the same second shows too.
        const QDateTime aged = QDateTime::fromSecsSinceEpoch(1000000000);
        QVERIFY(file.setFileTime(aged, QFileDevice::FileModificationTime));
        const QByteArray bytes = file.readAll();
        file.close();
        QVERIFY(bytes.contains("File1="));

        startAndClose();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(file.fileTime(QFileDevice::FileModificationTime), aged);
    }

    void aWindowThatStartsMinimisedStillReadsItsFile() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        profile.WriteProfileInt(kWindowSize, kIcon, 1);
        QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
        QVERIFY(app.InitInstance({kFixture}));
        QVERIFY(app.mainFrame()->isMinimized());
        QVERIFY(opened.wait());
        QVERIFY(!app.document()->records.dayTitleList.IsEmpty());
    }

    void aWindowThatNoPaintReachesStillReadsItsFile() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
        QVERIFY(app.InitInstance({kFixture}));
        PaintSwallower hiddenBehindOthers(*app.mainFrame()->pageView());
        QVERIFY(opened.wait());
        QVERIFY(!app.document()->records.dayTitleList.IsEmpty());
    }

    void aFileThatCannotBeReadEndsTheStart_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << QStringLiteral("missing.vmr");
        QTest::newRow("damaged") << QStringLiteral(VEMORA_TEST_DATA "/reject-ends-early.vmr");
    }
    void aFileThatCannotBeReadEndsTheStart() {
        QFETCH(QString, file);
        const QString path = QDir(instance).filePath(file); // an absolute file stays as it is
        AppStart<WatchingPrompt> start(instance);
        auto& [profile, prompt, app] = start;
        QSignalSpy failed(&app, &CVemoraApp::startFailed);
        QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
        QVERIFY(app.InitInstance({path}));
        QVERIFY(failed.wait());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.front().front().toInt(), 1);
        QCOMPARE(app.exitCode(), 1);
        QCOMPARE(opened.count(), 0);
        // One message that names the file, told with the window gone and
        // without the wait cursor; nothing of the file was taken.
        QCOMPARE(prompt.asked.size(), std::size_t(1));
        QVERIFY(Asked(prompt, "message:"));
        QVERIFY(QString::fromStdString(prompt.asked.front()).contains(QFileInfo(path).fileName()));
        QVERIFY(prompt.moments.front().window == Window::hidden);
        QVERIFY(!prompt.moments.front().waitCursor);
        QVERIFY(app.document()->records.dayTitleList.IsEmpty());
        QVERIFY(app.document()->GetPathName().empty());
        QVERIFY(app.recentFiles().files().isEmpty());
    }

    // main reads the file named on the command line ahead, before the
    // application object exists; the start takes it when its file is the same.
    void aFileReadAheadOpensAsTheStartReadsIt_data() {
        QTest::addColumn<QString>("readAhead");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the file named") << "copy.vmr"
                                        << "copy.vmr" << true;
        QTest::newRow("another file than the one named") << kFixture << "copy.vmr" << true;
        QTest::newRow("missing") << "missing.vmr"
                                 << "missing.vmr" << false;
        QTest::newRow("damaged") << QStringLiteral(VEMORA_TEST_DATA "/reject-ends-early.vmr")
                                 << QStringLiteral(VEMORA_TEST_DATA "/reject-ends-early.vmr") << false;
    }
    void aFileReadAheadOpensAsTheStartReadsIt() {
        QFETCH(QString, readAhead);
        QFETCH(QString, named);
        QFETCH(bool, opens);
        // A copy of a fixture other than the one read ahead in the second row.
        const QString copy = dir->filePath(QStringLiteral("copy.vmr"));
        QVERIFY(QFile::copy(QStringLiteral(VEMORA_TEST_DATA "/undecodable-text.vmr"), copy));
        readAhead = QDir(instance).filePath(readAhead); // an absolute file stays as it is
        named = QDir(instance).filePath(named);
        AppStart<WatchingPrompt> start(instance);
        auto& [profile, prompt, app] = start;
        auto ahead = std::make_unique<CDocumentReadAhead>(readAhead.toStdString());
        // Over before the window is made: the file named is taken before it,
        // another is read after the window's first paint.
        QTRY_VERIFY(ahead->IsRead());
        app.SetStartFileReadAhead(std::move(ahead));
        QSignalSpy opened(&app, &CVemoraApp::startFileOpened);
        QCOMPARE(app.InitInstance({named}), opens);
        CVemoraDoc& doc = *app.document();
        if (!opens) {
            // As a start that fails before any window: one message that
            // names the file, and nothing of it taken.
            QVERIFY(!app.mainFrame());
            QCOMPARE(app.exitCode(), 1);
            QCOMPARE(prompt.asked.size(), std::size_t(1));
            QVERIFY(QString::fromStdString(prompt.asked.front()).contains(QFileInfo(named).fileName()));
            QVERIFY(prompt.moments.front().window == Window::none);
            QVERIFY(!prompt.moments.front().waitCursor);
            QVERIFY(doc.records.dayTitleList.IsEmpty());
            QVERIFY(doc.GetPathName().empty());
            QVERIFY(app.recentFiles().files().isEmpty());
            return;
        }
        FirstPaintWatcher watcher(*app.mainFrame()->pageView(), doc);
        QVERIFY(opened.wait());
        QCOMPARE(opened.count(), 1);
        // Taken before the window is made, the file is what its first paint shows.
        QCOMPARE(watcher.emptyAtFirstPaint, std::optional<bool>(readAhead != named));
        QVERIFY(prompt.asked.empty());
        QCOMPARE(QString::fromStdString(doc.GetPathName()), named);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QByteArray::fromStdString(doc.FileImage()), file.readAll());
        file.close();
        QVERIFY(!doc.IsModified());
        QCOMPARE(app.recentFiles().files(), QStringList{QFileInfo(named).absoluteFilePath()});
        QVERIFY(app.mainFrame()->windowTitle().startsWith(QStringLiteral("copy.vmr")));
        // The file is known as read: saving over it asks nothing, unless
        // another program has changed it since.
        doc.SetBackupRoot({});
        QVERIFY(doc.OnSaveDocument(named.toStdString()));
        QVERIFY(prompt.asked.empty());
        QVERIFY(file.open(QIODevice::Append));
        file.write("x");
        file.close();
        prompt.messageAnswers = {CPrompt::answerCancel};
        QVERIFY(!doc.OnSaveDocument(named.toStdString()));
        QCOMPARE(prompt.asked.size(), std::size_t(1));
    }

    void aFileReadAheadIsNotTakenPastARefusedLock() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        profile.WriteProfileInt(kSettings, kSettei, 1);
        prompt.lockAnswers = {{false, {}}};
        app.SetStartFileReadAhead(std::make_unique<CDocumentReadAhead>(kFixture.toStdString()));
        QVERIFY(!app.InitInstance({kFixture}));
        QVERIFY(!app.mainFrame());
        QVERIFY(app.document()->records.dayTitleList.IsEmpty());
        QVERIFY(app.document()->GetPathName().empty());
        QCOMPARE(app.exitCode(), 1);
    }

    void printingAFileThatCannotBeReadTellsAndEnds() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        QVERIFY(!app.InitInstance({"/p", QStringLiteral(VEMORA_TEST_DATA "/reject-ends-early.vmr")}));
        QCOMPARE(prompt.asked.size(), std::size_t(1));
        QVERIFY(Asked(prompt, "message:"));
        QVERIFY(!app.mainFrame());
        QCOMPARE(app.exitCode(), 1);
        QVERIFY(app.recentFiles().files().isEmpty());
    }

    void cancelledLockForTheCommandLineFileEndsTheProgram() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        profile.WriteProfileInt(kSettings, kSettei, 1);
        prompt.lockAnswers = {{false, {}}};
        QVERIFY(!app.InitInstance({kFixture}));
        QVERIFY(!app.mainFrame());
        QVERIFY(app.document()->records.dayTitleList.IsEmpty()); // the file was never read
        QCOMPARE(app.exitCode(), 1);
    }

    void printToAnUnknownPrinterTellsAndEnds() {
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        QVERIFY(!app.InitInstance({"/pt", kFixture, "no such printer"}));
        QVERIFY(Asked(prompt, "message:ﾌﾟﾘﾝﾀ「no such printer」"));
        QVERIFY(!app.mainFrame());
        QCOMPARE(app.exitCode(), 1);
    }

    void secondStartIsRefusedAndRaisesTheFirst_data() {
        QTest::addColumn<bool>("valueWritten");
        QTest::newRow("nijuukidou 1") << true;
        QTest::newRow("nijuukidou missing") << false;
    }
    void secondStartIsRefusedAndRaisesTheFirst() {
        QFETCH(bool, valueWritten);
        AppStart<> start(instance);
        auto& [profile, prompt, first] = start;
        QVERIFY(first.InitInstance({}));
        first.mainFrame()->showMinimized();

        if (valueWritten)
            profile.WriteProfileInt(kSettings, kNijuukidou, 1);
        else
            profile.Remove(kSettings, kNijuukidou);
        // The second start runs beside the first, as another process does:
        // the first answers while the second is still handing its request
        // over (a pipe under wine takes nothing that is not being read).
        CMemoryProfileStore secondProfile = profile;
        CScriptedPrompt secondPrompt;
        std::atomic<bool> finished = false;
        bool refused = false, withoutDocument = false;
        std::thread secondStart([&] {
            CVemoraApp second(secondProfile, secondPrompt, instance);
            refused = !second.InitInstance({});
            withoutDocument = !second.document();
            finished = true;
        });
        QTRY_VERIFY(finished);
        secondStart.join();
        QVERIFY(refused);
        QCOMPARE(secondPrompt.asked, std::vector<std::string>{"message:もう起動してるけど？"});
        QVERIFY(withoutDocument);
        QTRY_VERIFY(!first.mainFrame()->isMinimized());
    }

    void secondStartWithAFileOpensItInTheFirstWindow() {
        AppStart<> start(instance);
        auto& [profile, prompt, first] = start;
        QVERIFY(first.InitInstance({}));
        first.mainFrame()->showMinimized();
        // Named as the file manager's folder sees it, not the first's.
        const SecondStart second = RunSecondStart(profile, instance, {QDir::current().relativeFilePath(kFixture)});
        QVERIFY(second.refused);
        QVERIFY(second.asked.empty());
        QTRY_COMPARE(QString::fromStdString(first.document()->GetPathName()), QFileInfo(kFixture).absoluteFilePath());
        QVERIFY(!first.document()->records.dayTitleList.IsEmpty());
        QVERIFY(!first.mainFrame()->isMinimized());
        QCOMPARE(first.mainFrame()->windowTitle(), QStringLiteral("all-records.vmr[*] - 暦丸"));
    }

    void aFileHandedOverWaitsForTheOpenDialogThenAsksToSave() {
        AppStart<> start(instance);
        auto& [profile, prompt, first] = start;
        QVERIFY(first.InitInstance({}));
        first.document()->SetModifiedFlag(true);
        QStringList questions;
        first.mainFrame()->fileCommands().SetSaveQuestion([&questions](const QString& title) {
            questions << title;
            return CFileCommands::SaveAnswer::discard;
        });
        QDialog dialog(first.mainFrame());
        dialog.setModal(true);
        dialog.show();
        QVERIFY(RunSecondStart(profile, instance, {kFixture}).refused);
        QTest::qWait(100);
        // Nothing is replaced under a dialog that may be editing the records.
        QVERIFY(questions.isEmpty());
        QVERIFY(first.document()->GetPathName().empty());
        dialog.reject();
        QTRY_COMPARE(QString::fromStdString(first.document()->GetPathName()), QFileInfo(kFixture).absoluteFilePath());
        QCOMPARE(questions, QStringList{QStringLiteral("新規ﾌｧｲﾙ")});
    }

    void aCancelledSaveQuestionKeepsTheDocument() {
        AppStart<> start(instance);
        auto& [profile, prompt, first] = start;
        QVERIFY(first.InitInstance({}));
        first.document()->SetModifiedFlag(true);
        int asked = 0;
        first.mainFrame()->fileCommands().SetSaveQuestion([&asked](const QString&) {
            ++asked;
            return CFileCommands::SaveAnswer::cancel;
        });
        QVERIFY(RunSecondStart(profile, instance, {kFixture}).refused);
        QTRY_COMPARE(asked, 1);
        QVERIFY(first.document()->GetPathName().empty());
        QVERIFY(first.document()->IsModified());
    }

    void helpAndVersionNeedNoDisplay_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("answer");
        QTest::newRow("--help") << "--help"
                                << "使い方: vemora [FILE.vmr]\n";
        QTest::newRow("--version") << "--version"
                                   << "vemora " VEMORA_VERSION "\n";
    }
    void helpAndVersionNeedNoDisplay() {
        QFETCH(QString, argument);
        QFETCH(QString, answer);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VEMORA_PROGRAM), {argument});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        // Windows ends the lines with CR LF.
        const QString out =
            QString::fromUtf8(program.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY2(out.startsWith(answer), qPrintable(out));
    }

    void secondStartRunsWhenAllowed() {
        AppStart<> start(instance);
        auto& [profile, prompt, first] = start;
        profile.WriteProfileInt(kSettings, kNijuukidou, 0);
        QVERIFY(first.InitInstance({}));
        CVemoraApp second(profile, prompt, instance);
        QVERIFY(second.InitInstance({}));
        QVERIFY(second.mainFrame()->isVisible());
        QVERIFY(prompt.asked.empty());
    }

    void theLockLivesWhereNoOtherUserCanWrite() {
#ifdef Q_OS_UNIX
        const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir->filePath(QStringLiteral("config")).toUtf8());
        const QString folder = CSingleInstance::DefaultFolder();
        QCOMPARE(folder, dir->filePath(QStringLiteral("config/kirobun"))); // beside the settings
        {
            CSingleInstance first(folder);
            QVERIFY(first.TryToRun());
        }
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
        const QFileInfo made(folder);
        QCOMPARE(made.ownerId(), uint(::geteuid()));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(made.permissions() & others));
        QVERIFY(QFileInfo(CSingleInstance(folder).SocketName()).absolutePath() == made.absoluteFilePath());
#else
        QSKIP("the lock folder is the user's profile folder");
#endif
    }

    void secondStartIsRefusedWhileTheFirstIsNotYetListening() {
        // The lock alone decides: an instance that holds it but answers on
        // no socket yet still keeps a second start out.
        CInstanceLock held(CSingleInstance(instance).LockPath());
        QCOMPARE(held.TryLock(), CInstanceLock::Result::taken);
        // A file it could not hand over is not dropped silently either.
        for (const QStringList& arguments : {QStringList(), QStringList{kFixture}}) {
            AppStart<> start(instance);
            auto& [profile, prompt, app] = start;
            QVERIFY(!app.InitInstance(arguments));
            QCOMPARE(prompt.asked, std::vector<std::string>{"message:もう起動してるけど？"});
        }
    }

    void twoStartsAtOnceLetOnlyOneRun() {
        {
            CSingleInstance first(instance), second(instance);
            QVERIFY(first.TryToRun());
            QVERIFY(!second.TryToRun());
        }
        // The first has ended and given its lock back.
        QVERIFY(CSingleInstance(instance).TryToRun());
    }

    void lockAndNameLeftByACrashedInstanceDoNotBlock() {
#ifdef Q_OS_UNIX
        // A process that takes the lock and ends without giving it back.
        const pid_t child = ::fork();
        const QString lockPath = CSingleInstance(instance).LockPath();
        if (child == 0) {
            CInstanceLock lock(lockPath); // never released: _exit just ends the process
            ::_exit(lock.TryLock() == CInstanceLock::Result::taken ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(lockPath));
#endif
        QFile leftover(CSingleInstance(instance).SocketName());
        QVERIFY(leftover.open(QIODevice::WriteOnly)); // what a crash leaves on disk
        leftover.close();
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        QVERIFY(app.InitInstance({}));
        QVERIFY(prompt.asked.empty());
        // The new instance holds the lock and answers under the name now.
        QVERIFY(!CSingleInstance(instance).TryToRun());
    }

    void aLockFileOfAnEarlierVersionDoesNotBlock() {
        // Earlier versions wrote the process into "vemora.lock"; the file
        // of one that crashed, naming a process that still runs (this one),
        // is not the lock now.
        QLockFile earlier(QDir(instance).filePath(QStringLiteral("vemora.lock")));
        QVERIFY(earlier.tryLock(0));
        AppStart<> start(instance);
        auto& [profile, prompt, app] = start;
        QVERIFY(app.InitInstance({}));
        QVERIFY(prompt.asked.empty());
        QVERIFY(!CSingleInstance(instance).TryToRun()); // the lock is this instance's now
    }

    void aSocketOfAnotherUserIsNeverTrusted() {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0) QSKIP("needs a second user: run as root to switch to nobody");
        // A folder another user can reach, as the shared temporary folder is.
        const QString shared = dir->filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(::chmod(QFile::encodeName(dir->path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0777) == 0);
        const QByteArray socketPath = QFile::encodeName(CSingleInstance(shared).SocketName());
        {
            // Asked to raise, it is told nothing: the first line it hears is ours.
            ForeignListener other(socketPath);
            QVERIFY(!CSingleInstance(shared).AskToRaise());
            QLocalSocket probe;
            probe.connectToServer(QString::fromLocal8Bit(socketPath));
            QVERIFY(probe.waitForConnected(5000));
            probe.write("probe\n");
            QVERIFY(probe.waitForBytesWritten(5000));
            QCOMPARE(other.ExitCode(), ForeignListener::kHeardProbe);
        }
        // Nor does its socket keep the organiser from starting.
        ForeignListener other(socketPath);
        AppStart<> start(shared);
        auto& [profile, prompt, app] = start;
        QVERIFY(app.InitInstance({}));
        QVERIFY(prompt.asked.empty());
#else
        QSKIP("peer credentials are a Unix matter");
#endif
    }
};

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
