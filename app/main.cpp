// The organiser's desktop program.
#include "app/AppIcon.h"
#include "app/FontConfigurationWarmUp.h"
#include "app/MainFrame.h"
#include "app/VemoraApp.h"
#include "platform/qt/QSettingsProfile.h"
#include "ui/QtPrompt.h"
#include "widgets/DialogSupport.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    CFontConfigurationWarmUp fonts;
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kirobun"));
    QApplication::setApplicationName(QStringLiteral("暦丸"));
    QApplication::setWindowIcon(AppIcon());
    // Desktops match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.kirobun.vemora"));

    // Qt's own dialogs (files, printing) speak Japanese, like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    fonts.Wait(); // before the first font, so that Qt does not read it a second time
    // Menus and messages in one installed Japanese face: no fallback search.
    QApplication::setFont(ui::ApplicationFont());
    CQSettingsProfile profile;
    // The start goes on with the defaults, which is what the user is told.
    if (profile.problem()) ui::ShowMessageBox(nullptr, *profile.problem());
    CQtPrompt prompt;
    CVemoraApp vemora(profile, prompt);
    // A file named on the command line is read inside the event loop; when it
    // cannot be, the program ends with the code of a failed start.
    QObject::connect(&vemora, &CVemoraApp::startFailed, &application, &QCoreApplication::exit);
    if (!vemora.InitInstance(QApplication::arguments().mid(1))) return vemora.exitCode();
    prompt.setParentWidget(vemora.mainFrame());
    return QApplication::exec();
}
