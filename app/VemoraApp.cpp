#include "app/VemoraApp.h"

#include "app/MainFrame.h"
#include "model/SettingsStore.h"
#include "ui/PagePrinter.h"
#include "ui/VemoraView.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

CVemoraApp::CVemoraApp(CProfileStore& profile, CPrompt& prompt, const QString& instanceFolder)
    : m_profile(profile), m_prompt(prompt), m_recentFiles(profile), m_instance(instanceFolder) {
    connect(&m_instance, &CSingleInstance::raiseRequested, this, &CVemoraApp::BringForward);
}

CVemoraApp::~CVemoraApp() = default;

bool CVemoraApp::InitInstance(const QStringList& arguments) {
    if (GiveWayToRunningInstance()) return Fail(0);

    // The document reads the settings, and on the very first start asks for
    // the user's name and password, before any window is shown.
    m_doc = std::make_unique<CVemoraDoc>(m_profile, m_prompt);

    const CCommandLine line = CCommandLine::Parse(arguments);
    if (!OpenStartDocument(line)) return Fail(line.action == CCommandLine::Action::fileNew ? 0 : 1);
    if (line.action == CCommandLine::Action::filePrint || line.action == CCommandLine::Action::filePrintTo) {
        PrintDocument(line);
        return false;
    }
    CreateMainFrame();
    return true;
}

bool CVemoraApp::GiveWayToRunningInstance() {
    if (m_instance.TryToRun()) return false;
    if (ReadNoDoubleStart(m_profile) == 0) return false; // a second instance is allowed
    m_prompt.MessageBox("もう起動してるけど？", CPrompt::ok);
    m_instance.AskToRaise();
    return true;
}

bool CVemoraApp::OpenStartDocument(const CCommandLine& line) {
    if (line.action == CCommandLine::Action::fileNew) return m_doc->OnNewDocument();
    if (line.file.isEmpty()) {
        m_prompt.MessageBox("印刷するﾌｧｲﾙが指定されていません。", CPrompt::ok);
        return false;
    }
    // A file named at the start is guarded like a new document: the login
    // first, then the lock of the open itself.
    if (m_doc->startPassword == 1) {
        CString typed = m_doc->userName;
        if (!m_prompt.Login(typed, m_doc->password)) return false;
        m_doc->userName = typed;
    }
    if (!m_doc->OnOpenDocument(line.file.toStdString())) return false;
    m_recentFiles.Add(line.file);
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

bool CVemoraApp::Fail(int exitCode) {
    m_exitCode = exitCode;
    return false;
}
