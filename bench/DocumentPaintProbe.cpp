// Linked into the organiser in place of the first-paint probe: once the page
// view has been painted with the file named on the command line read into the
// document, writes "document-paint NANOSECONDS" (the steady clock, which every
// process on the machine shares) on standard output and ends the program. The
// window's first paint, which comes before the file is read, does not count.
#include "ui/VemoraView.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class DocumentPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && ShowsOpenedFile(watched)) {
            m_seen = true;
            // The whole window is painted and flushed before the event loop
            // turns again.
            QTimer::singleShot(0, this, &DocumentPaintProbe::Report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The page is drawn on the view's viewport.
    static bool ShowsOpenedFile(QObject* object) {
        const auto* view = qobject_cast<CVemoraView*>(object ? object->parent() : nullptr);
        return view && object == view->viewport() && !view->document().GetPathName().empty();
    }

    static void Report() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("document-paint %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool m_seen = false;
};

void InstallDocumentPaintProbe() { qApp->installEventFilter(new DocumentPaintProbe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDocumentPaintProbe)
