/*
 * Carries a main window's geometry, window state and tool bar layout from one run to the next
 * through the profile. The first ActivateFrame reads them and shows the window; later calls only
 * bring it forward. An accepted close writes them back, while a refused one leaves the profile as
 * it was.
 */
#include "app/PersistentFrame.h"

#include "model/SettingsStore.h"

#include <QCloseEvent>

namespace {
// Beside the placement: the tool bars' docking state, as QMainWindow writes it.
constexpr const char* kToolBarState = "ToolBarState";
} // namespace

CPersistentFrame::CPersistentFrame(CProfileStore& profile, QWidget* parent) : QMainWindow(parent), m_profile(profile) {}

void CPersistentFrame::ActivateFrame() {
    if (m_firstActivation) {
        m_firstActivation = false;
        RestorePlacement();
        return;
    }
    // Clears the minimised bit alone, so a window that was maximised before comes back maximised.
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

CWindowPlacement CPersistentFrame::CurrentPlacement() const {
    CWindowPlacement placement;
    placement.normal = normalGeometry();
    placement.minimized = windowState().testFlag(Qt::WindowMinimized);
    placement.maximized = windowState().testFlag(Qt::WindowMaximized);
    return placement;
}

void CPersistentFrame::RestorePlacement() {
    const CWindowPlacement placement = ReadWindowPlacement(m_profile);
    const CString barState = m_profile.GetProfileString(profile_names::kWindowSize, kToolBarState, CString());
    if (!barState.IsEmpty())
        restoreState(QByteArray::fromBase64(QByteArray(barState.bytes().data(), barState.GetLength())));

    if (placement.saved)
        setGeometry(placement.normal);
    else
        resize(placement.normal.size());
    Qt::WindowStates state = Qt::WindowNoState;
    if (placement.maximized) state |= Qt::WindowMaximized;
    if (placement.minimized) {
        state |= Qt::WindowMinimized;
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // Comes after the geometry, so that the rectangle set above stays the one a maximised window
    // returns to.
    setWindowState(state);
    show();
    // The attribute covers this first show alone; later shows may activate the window.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void CPersistentFrame::SavePlacement() {
    WriteWindowPlacement(m_profile, CurrentPlacement());
    // The state is binary; Base64 turns it into plain text that a profile string can hold.
    m_profile.WriteProfileString(profile_names::kWindowSize, kToolBarState,
                                 CString(saveState().toBase64().toStdString()));
}

void CPersistentFrame::closeEvent(QCloseEvent* event) {
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    SavePlacement();
    event->accept();
}
