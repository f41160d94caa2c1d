// CVemoraApp: the start of the organiser. It applies the single-instance
// rule, creates the document (which runs the first-run welcome), carries out
// the command line (a new document, a file to open, or a file to print before
// ending) and shows the main window where it was left. A second start with a
// file hands it to the running organiser, which opens it as Open does. A file to open is taken
// into the document right after the window has appeared, under the wait
// cursor, so that the window comes at once however large the file; it may
// have been read meanwhile on a thread of its own. The profile store and the
// prompt come from outside, so that start-up runs in tests as well.
#pragma once

#include "app/CommandLine.h"
#include "app/RecentFileList.h"
#include "app/SingleInstance.h"
#include "model/DocumentFile.h"
#include "model/VemoraDoc.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class CMainFrame;

class CVemoraApp : public QObject {
    Q_OBJECT
public:
    // instanceFolder: where a running organiser keeps its lock and socket.
    CVemoraApp(CProfileStore& profile, CPrompt& prompt,
               const QString& instanceFolder = CSingleInstance::DefaultFolder());
    ~CVemoraApp() override;

    // arguments: the command line without the program's name. False ends the
    // program at once, with exitCode(). The login and the lock come before any
    // window; a file to open is read once the event loop runs, and
    // startFileOpened or startFailed tells how that went. A file whose
    // read-ahead is over by then is taken before the window is made: a
    // failure ends the start at once, a success is told by startFileOpened.
    bool InitInstance(const QStringList& arguments);
    // The file named on the command line, already being read (main starts
    // it before the application object, so that the reading overlaps Qt's
    // start). InitInstance takes it when it names the same file, and
    // otherwise reads its file itself; a start that ends stops the reading.
    void SetStartFileReadAhead(std::unique_ptr<CDocumentReadAhead> file) { m_readAhead = std::move(file); }
    int exitCode() const { return m_exitCode; }

    CVemoraDoc* document() const { return m_doc.get(); }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    CRecentFileList& recentFiles() { return m_recentFiles; }

signals:
    // The file named on the command line is the document, and the window shows it.
    void startFileOpened();
    // That file could not be read: the window is gone, the user has been told
    // why, and the program is to end with exitCode.
    void startFailed(int exitCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when another organiser runs and this start must give way to it
    // (after handing it the file to open, if any).
    bool GiveWayToRunningInstance(const CCommandLine& line);
    // A file a second start handed over: opened in this window as soon as
    // no dialog is open.
    void OpenForSecondStart(const QString& file);
    void OpenFileOfSecondStart();
    // The login and the lock that guard a file named on the command line.
    bool PassStartGuards(const CCommandLine& line);
    // Reads the file named at the start (or takes it from the read-ahead):
    // nothing when it is the document now, otherwise the message that says
    // why not, for the caller to show.
    std::optional<std::string> ReadStartFile(const QString& file);
    void PrintDocument(const CCommandLine& line);
    void CreateMainFrame();
    // True when the read-ahead holds file and its reading is over.
    bool ReadAheadIsOver(const QString& file) const;
    // Takes the file read ahead, then makes the window that shows it; false,
    // after telling why, when it could not be read.
    bool OpenBeforeTheWindow(const QString& file);
    // Reads file as soon as the window has been painted for the first time.
    void OpenOnceShown(const QString& file);
    void OpenStartFile();
    void BringForward();
    bool Fail(int exitCode);

    CProfileStore& m_profile;
    CPrompt& m_prompt;
    CRecentFileList m_recentFiles;
    CSingleInstance m_instance;
    std::unique_ptr<CDocumentReadAhead> m_readAhead; // the start's file, until it is taken
    std::unique_ptr<CVemoraDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame; // destroyed before the document
    QString m_startFile;                 // to be opened once the window is shown
    QString m_secondStartFile;           // to be opened once no dialog is open
    QTimer m_startFileTimer;
    int m_exitCode = 0;
};
