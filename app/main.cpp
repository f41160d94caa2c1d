// The organiser's desktop program.
#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/FontConfigurationWarmUp.h"
#include "app/MainFrame.h"
#include "app/SessionBus.h"
#include "app/VemoraApp.h"
#include "model/DocumentFile.h"
#include "platform/qt/QSettingsProfile.h"
#include "ui/QtPrompt.h"
#include "widgets/DialogSupport.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The command line without the program's name, before the application
// object has taken its own arguments out.
QStringList RawArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// "--help" and "--version", answered before the application exists, so
// that they need no display: true when one of them was asked.
bool AnswerInformationRequest(const QStringList& arguments) {
    const std::optional<QString> text = CCommandLine::InformationRequested(arguments);
    if (!text) return false;
    std::fputs(text->toUtf8().constData(), stdout); // UTF-8, as vemora-cli writes
    return true;
}

// The file that the command line names, read from the first moment on a
// thread of its own; nothing when it names none. The application object may
// take some arguments of its own, so the organiser checks later that its
// file is this one.
std::unique_ptr<CDocumentReadAhead> ReadNamedFileAhead(const QStringList& arguments) {
    const CCommandLine line = CCommandLine::Parse(arguments);
    if (line.action == CCommandLine::Action::fileNew || line.file.isEmpty()) return nullptr;
    return std::make_unique<CDocumentReadAhead>(line.file.toStdString());
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList arguments = RawArguments(argc, argv);
    if (AnswerInformationRequest(arguments)) return std::fflush(stdout) == 0 ? 0 : 1;
    std::unique_ptr<CDocumentReadAhead> namedFile = ReadNamedFileAhead(arguments);
    CFontConfigurationWarmUp fonts;
    // The menu bar asks the session bus whether the desktop shows the menus
    // of its windows. Without a bus the question starts one first (about
    // 10 ms, a process of its own), on which no desktop can be listening:
    // the menus stay in the window.
    const bool sessionBus = SessionBusRuns();
    if (!sessionBus) QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kirobun"));
    // The window class (X11) and the application id (Wayland) are the name
    // of the menu entry's desktop file, so that docks put the window under
    // its launcher and icon, where people see the entry's name. No display
    // name is set: Qt would append it to every window's title, and the
    // dialogs are titled as they are.
    QApplication::setApplicationName(QStringLiteral("jp.kirobun.vemora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.kirobun.vemora"));
    QApplication::setWindowIcon(AppIcon());

    // Qt's own dialogs (files, printing) speak Japanese, like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    fonts.Wait(); // before the first font, so that Qt does not read it a second time
    // Once the fonts' configuration, which reads the environment on a thread
    // of its own, is read: this may change the environment for a moment.
    if (!sessionBus) ConnectAccessibilityWithoutSessionBus();
    // Menus and messages in one installed Japanese face: no fallback search.
    QApplication::setFont(ui::ApplicationFont());
    CQSettingsProfile profile;
    // The start goes on with the defaults, which is what the user is told.
    if (profile.problem()) ui::ShowMessageBox(nullptr, *profile.problem());
    CQtPrompt prompt;
    CVemoraApp vemora(profile, prompt);
    vemora.SetStartFileReadAhead(std::move(namedFile));
    // A file named on the command line is read inside the event loop; when it
    // cannot be, the program ends with the code of a failed start.
    QObject::connect(&vemora, &CVemoraApp::startFailed, &application, &QCoreApplication::exit);
    if (!vemora.InitInstance(QApplication::arguments().mid(1))) return vemora.exitCode();
    prompt.setParentWidget(vemora.mainFrame());
    return QApplication::exec();
}
