// CVemoraApp: the start of the organiser. It applies the single-instance
// rule, creates the document (which runs the first-run welcome), carries out
// the command line (a new document, a file to open, or a file to print before
// ending) and shows the main window where it was left. The profile store and
// the prompt come from outside, so that start-up runs in tests as well.
#pragma once

#include "app/CommandLine.h"
#include "app/RecentFileList.h"
#include "app/SingleInstance.h"
#include "model/VemoraDoc.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CMainFrame;

class CVemoraApp : public QObject {
    Q_OBJECT
public:
    // instanceFolder: where a running organiser keeps its lock and socket.
    CVemoraApp(CProfileStore& profile, CPrompt& prompt,
               const QString& instanceFolder = CSingleInstance::DefaultFolder());
    ~CVemoraApp() override;

    // arguments: the command line without the program's name. False ends the
    // program at once, with exitCode().
    bool InitInstance(const QStringList& arguments);
    int exitCode() const { return m_exitCode; }

    CVemoraDoc* document() const { return m_doc.get(); }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    CRecentFileList& recentFiles() { return m_recentFiles; }

private:
    // True when another organiser runs and this start must give way to it.
    bool GiveWayToRunningInstance();
    bool OpenStartDocument(const CCommandLine& line);
    void PrintDocument(const CCommandLine& line);
    void CreateMainFrame();
    void BringForward();
    bool Fail(int exitCode);

    CProfileStore& m_profile;
    CPrompt& m_prompt;
    CRecentFileList m_recentFiles;
    CSingleInstance m_instance;
    std::unique_ptr<CVemoraDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame; // destroyed before the document
    int m_exitCode = 0;
};
