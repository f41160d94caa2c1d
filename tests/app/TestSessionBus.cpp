// Whether the desktop's session bus runs, and what a start without one
// leaves in the environment of the programs the organiser starts.
#include "app/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only on Unix desktops does the organiser look for a session bus; elsewhere
// the system's own menus and screen readers need none.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
constexpr bool kLooksForABus = true;
#else
constexpr bool kLooksForABus = false;
#endif

// Sets or unsets the variables of a case for the length of a test.
class Environment {
public:
    Environment(const QByteArray& busAddress, const QString& runtimeFolder)
        : m_address(qgetenv("DBUS_SESSION_BUS_ADDRESS")), m_runtime(qgetenv("XDG_RUNTIME_DIR")),
          m_hadAddress(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")),
          m_hadRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        Put("DBUS_SESSION_BUS_ADDRESS", busAddress);
        Put("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
    }
    ~Environment() {
        Put("DBUS_SESSION_BUS_ADDRESS", m_hadAddress ? m_address : QByteArray());
        Put("XDG_RUNTIME_DIR", m_hadRuntime ? m_runtime : QByteArray());
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void Put(const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_address, m_runtime;
    bool m_hadAddress, m_hadRuntime;
};

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void aBusRunsWhenItsAddressIsGivenOrItsSocketIsThere_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("socket");
        QTest::addColumn<bool>("runs");
        QTest::newRow("an address") << QByteArray("unix:path=/run/user/1000/bus") << false << true;
        QTest::newRow("the runtime folder's socket") << QByteArray() << true << true;
        QTest::newRow("both") << QByteArray("unix:path=/run/user/1000/bus") << true << true;
        QTest::newRow("neither") << QByteArray() << false << false;
    }
    void aBusRunsWhenItsAddressIsGivenOrItsSocketIsThere() {
        QFETCH(QByteArray, address);
        QFETCH(bool, socket);
        QFETCH(bool, runs);
        QTemporaryDir runtime;
        if (socket) QVERIFY(QFile(QDir(runtime.path()).filePath(QStringLiteral("bus"))).open(QIODevice::WriteOnly));
        const Environment environment(address, runtime.path());
        QCOMPARE(SessionBusRuns(), runs || !kLooksForABus);
    }

    // On an X display whose root window names the screen readers' bus, as a
    // desktop's accessibility service leaves it there (run on one with
    // QT_QPA_PLATFORM=xcb; xprop sets the name).
    void withoutABusTheBridgeIsToldTheBusTheDisplayNames() {
        if (!kLooksForABus || QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs an X display");
        const QString bus = QStringLiteral("unix:path=/tmp/vemora-test-a11y-bus");
        const auto xprop = [](const QStringList& arguments) {
            return QProcess::execute(QStringLiteral("xprop"), QStringList{QStringLiteral("-root")} + arguments);
        };
        if (xprop({QStringLiteral("-f"), QStringLiteral("AT_SPI_BUS"), QStringLiteral("8s"), QStringLiteral("-set"),
                   QStringLiteral("AT_SPI_BUS"), bus}) != 0)
            QSKIP("xprop is not installed");
        QTemporaryDir runtime;
        const Environment environment(QByteArray(), runtime.path());
        ConnectAccessibilityWithoutSessionBus();
        const QByteArray told = qgetenv("AT_SPI_BUS_ADDRESS");
        qunsetenv("AT_SPI_BUS_ADDRESS");
        xprop({QStringLiteral("-remove"), QStringLiteral("AT_SPI_BUS")});
        QCOMPARE(told, bus.toUtf8());
        QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    }

    void withoutABusTheEnvironmentStaysAsItWas() {
        if (!kLooksForABus) QSKIP("no session bus is looked for on this system");
        QTemporaryDir runtime; // without a bus in it
        const Environment environment(QByteArray(), runtime.path());
        QVERIFY(!SessionBusRuns());
        ConnectAccessibilityWithoutSessionBus();
        QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
        // No display names a bus for the screen readers here.
        QVERIFY(!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"));
        QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(runtime.path()));
    }
};

QTEST_MAIN(TestSessionBus)
#include "TestSessionBus.moc"
