// Linked into a program with a main window: once the window's first paint
// has reached the screen, writes "first-paint NANOSECONDS" (the steady clock,
// which every process on the machine shares) on standard output and ends the
// program. bench_startup subtracts the moment it started the process.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && InMainWindow(watched)) {
            m_seen = true;
            // The whole window is painted and flushed before the event loop
            // turns again.
            QTimer::singleShot(0, this, &FirstPaintProbe::Report);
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
        std::printf("first-paint %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool m_seen = false;
};

void InstallFirstPaintProbe() { qApp->installEventFilter(new FirstPaintProbe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)
