// Linked into the organiser: once the window has been painted after the file
// named on the command line was read (under the wait cursor), writes
// "document-shown NANOSECONDS" (the steady clock, which every process on the
// machine shares) on standard output and ends the program. Whoever started it
// subtracts the moment it did.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class DocumentShownProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool waiting = QGuiApplication::overrideCursor() != nullptr;
        m_fileRead = m_fileRead || waiting;
        if (m_fileRead && !waiting && !m_seen && event->type() == QEvent::Paint && InMainWindow(watched)) {
            m_seen = true;
            // The whole window is painted and flushed before the event loop
            // turns again.
            QTimer::singleShot(0, this, &DocumentShownProbe::Report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool InMainWindow(QObject* object) {
        const auto* widget = qobject_cast<QWidget*>(object);
        return widget && qobject_cast<QMainWindow*>(widget->window());
    }

    static void Report() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("document-shown %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool m_fileRead = false; // the wait cursor has been shown
    bool m_seen = false;
};

void InstallDocumentShownProbe() { qApp->installEventFilter(new DocumentShownProbe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDocumentShownProbe)
