// Start-up: the first run, the login and lock of the start, the command line
// and the single-instance rule.
#include "AppTestSupport.h"
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/MemoView.h"
#include "app/VemoraApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace profile_names;
using Action = CCommandLine::Action;

namespace {

bool MainFrameExists() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](QWidget* w) { return qobject_cast<CMainFrame*>(w) != nullptr; });
}

// Notes whether the main window already existed when the welcome was asked.
class WelcomeWatcher : public CScriptedPrompt {
public:
    bool mainFrameAtWelcome = false;
    void Welcome(CString& userName, CString& password) override {
        mainFrameAtWelcome = MainFrameExists();
        CScriptedPrompt::Welcome(userName, password);
    }
};

void Configure(CMemoryProfileStore& profile) { profile.WriteProfileInt(kSettings, kJoutai, 0); }

const QString kFixture = QStringLiteral(VEMORA_TEST_DATA "/all-records.vmr");

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString instance; // a name of its own for every test

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        instance = dir->filePath(QStringLiteral("instance"));
    }
    void cleanup() { dir.reset(); }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("printer");
        QTest::newRow("nothing") << QStringList{} << int(Action::fileNew) << "" << "";
        QTest::newRow("a file") << QStringList{"a.vmr"} << int(Action::fileOpen) << "a.vmr" << "";
        QTest::newRow("an absolute Unix path") << QStringList{"/home/u/p"} << int(Action::fileOpen) << "/home/u/p"
                                               << "";
        QTest::newRow("print") << QStringList{"/p", "a.vmr"} << int(Action::filePrint) << "a.vmr" << "";
        QTest::newRow("print, other spelling") << QStringList{"-P", "a.vmr"} << int(Action::filePrint) << "a.vmr"
                                               << "";
        QTest::newRow("print to") << QStringList{"/pt", "a.vmr", "Laser", "driver", "port"}
                                  << int(Action::filePrintTo) << "a.vmr" << "Laser";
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
        WelcomeWatcher prompt;
        prompt.welcomeAnswers = {{Sjis("花子"), CString()}};
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(app.InitInstance({}));
        QCOMPARE(prompt.asked.front(), std::string("welcome:誰か"));
        QVERIFY(!prompt.mainFrameAtWelcome);
        QVERIFY(app.mainFrame()->isVisible());
        QCOMPARE(app.document()->userName, Sjis("花子"));
    }

    void configuredProfileStartsWithoutQuestions() {
        CMemoryProfileStore profile;
        Configure(profile);
        profile.WriteProfileInt(kSettings, kJoutai, 2);
        CScriptedPrompt prompt;
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(app.InitInstance({}));
        QVERIFY(prompt.asked.empty());
        QCOMPARE(app.document()->mode, 2); // opens in the remembered mode
    }

    void cancelledStartUpLoginEndsTheProgram() {
        CMemoryProfileStore profile;
        Configure(profile);
        profile.WriteProfileInt(kSettings, kPass, 1);
        CScriptedPrompt prompt;
        prompt.loginAnswers = {{false, {}}};
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(!app.InitInstance({}));
        QVERIFY(Asked(prompt, "login:"));
        QVERIFY(!app.mainFrame());
    }

    void fileOnTheCommandLineOpensAfterLoginAndLock() {
        CMemoryProfileStore profile;
        Configure(profile);
        profile.WriteProfileInt(kSettings, kPass, 1);
        profile.WriteProfileInt(kSettings, kSettei, 1);
        profile.WriteProfileString(kSettings, kName, Sjis("太郎"));
        CScriptedPrompt prompt;
        prompt.loginAnswers = {{true, Sjis("次郎")}};
        prompt.lockAnswers = {{true, Sjis("次郎")}};
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(app.InitInstance({kFixture}));
        QCOMPARE(prompt.asked, (std::vector<std::string>{"login:太郎", "lock:次郎"}));
        QCOMPARE(QString::fromStdString(app.document()->GetPathName()), kFixture);
        QVERIFY(!app.document()->dayTitleList.IsEmpty());
        QCOMPARE(app.recentFiles().files(), QStringList{kFixture});
    }

    void cancelledLockForTheCommandLineFileEndsTheProgram() {
        CMemoryProfileStore profile;
        Configure(profile);
        profile.WriteProfileInt(kSettings, kSettei, 1);
        CScriptedPrompt prompt;
        prompt.lockAnswers = {{false, {}}};
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(!app.InitInstance({kFixture}));
        QVERIFY(!app.mainFrame());
        QVERIFY(app.document()->dayTitleList.IsEmpty()); // the file was never read
        QCOMPARE(app.exitCode(), 1);
    }

    void printToAnUnknownPrinterTellsAndEnds() {
        CMemoryProfileStore profile;
        Configure(profile);
        CScriptedPrompt prompt;
        CVemoraApp app(profile, prompt, instance);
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
        CMemoryProfileStore profile;
        Configure(profile);
        CScriptedPrompt prompt;
        CVemoraApp first(profile, prompt, instance);
        QVERIFY(first.InitInstance({}));
        first.mainFrame()->showMinimized();

        if (valueWritten)
            profile.WriteProfileInt(kSettings, kNijuukidou, 1);
        else
            profile.Remove(kSettings, kNijuukidou);
        CScriptedPrompt secondPrompt;
        CVemoraApp second(profile, secondPrompt, instance);
        QVERIFY(!second.InitInstance({}));
        QCOMPARE(secondPrompt.asked, std::vector<std::string>{"message:もう起動してるけど？"});
        QVERIFY(!second.document());
        QTRY_VERIFY(!first.mainFrame()->isMinimized());
    }

    void secondStartRunsWhenAllowed() {
        CMemoryProfileStore profile;
        Configure(profile);
        profile.WriteProfileInt(kSettings, kNijuukidou, 0);
        CScriptedPrompt prompt;
        CVemoraApp first(profile, prompt, instance);
        QVERIFY(first.InitInstance({}));
        CVemoraApp second(profile, prompt, instance);
        QVERIFY(second.InitInstance({}));
        QVERIFY(second.mainFrame()->isVisible());
        QVERIFY(prompt.asked.empty());
    }

    void instanceNameLivesWhereNoOtherUserCanTakeIt() {
#ifdef Q_OS_UNIX
        const QFileInfo socket(CSingleInstance::DefaultName());
        QVERIFY2(socket.isAbsolute(), qPrintable(socket.filePath()));
        const QFileInfo folder(socket.absolutePath());
        QVERIFY(folder.absoluteFilePath() != QDir(QDir::tempPath()).absolutePath());
        QCOMPARE(folder.ownerId(), uint(::getuid()));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(folder.permissions() & others));
#else
        QSKIP("named pipes have no folder");
#endif
    }

    void nameLeftByACrashedInstanceDoesNotBlock() {
        QFile leftover(instance);
        QVERIFY(leftover.open(QIODevice::WriteOnly)); // what a crash leaves on disk
        leftover.close();
        CMemoryProfileStore profile;
        Configure(profile);
        CScriptedPrompt prompt;
        CVemoraApp app(profile, prompt, instance);
        QVERIFY(app.InitInstance({}));
        QVERIFY(prompt.asked.empty());
        // The new instance holds the name now.
        QVERIFY(CSingleInstance(instance).IsAnotherRunning());
    }
};

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
