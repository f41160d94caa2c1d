#include "app/SessionBus.h"

#include <QAccessible>
#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

#ifdef VEMORA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {

// The address of the screen readers' bus on the root window of the X
// display, where the desktop's accessibility service leaves it for programs
// that cannot reach the session bus; empty when there is none.
QByteArray AccessibilityBusOfDisplay() {
#ifdef VEMORA_HAVE_XCB
    // Another platform may answer for X11 too (the offscreen one does)
    // without a connection to a display.
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("xcb"))) return {};
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return {};
    struct Free {
        void operator()(void* reply) const { std::free(reply); }
    };
    static constexpr char kName[] = "AT_SPI_BUS";
    // Only an atom that exists: asking makes none.
    const std::unique_ptr<xcb_intern_atom_reply_t, Free> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, Free> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr));
    if (!property || property->format != 8) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
#else
    return {};
#endif
}

} // namespace

bool SessionBusRuns() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
    return true; // no bus to start: the system's own menus and screen readers decide
#endif
}

void ConnectAccessibilityWithoutSessionBus() {
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS")) return; // the bridge goes there at once
    if (const QByteArray bus = AccessibilityBusOfDisplay(); !bus.isEmpty()) {
        // The bridge goes to a bus named here before it looks for a session bus.
        qputenv("AT_SPI_BUS_ADDRESS", bus);
        return;
    }
    // An address of no known kind fails at once where none would start a
    // bus. The bridge asks only when it is made, and Qt keeps the failed
    // connection as the session bus, so the address goes again at once: the
    // programs the organiser starts see the environment as it was.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QAccessible::isActive(); // makes the bridge
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
