// CPersistentFrame: a main window that remembers where it was. Its placement
// (normal rectangle, minimised, maximised) and the state of its tool bars are
// read at the first activation and written once, when the window closes.
#pragma once

#include "app/WindowPlacement.h"
#include "platform/Profile.h"

#include <QMainWindow>

class CPersistentFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CPersistentFrame(CProfileStore& profile, QWidget* parent = nullptr);

    // The first call restores the saved placement and shows the window in the
    // saved state (minimised without taking the focus); later calls bring the
    // window forward, restoring it when it is minimised.
    void ActivateFrame();

protected:
    // Asked before the window closes; false keeps it open (the save prompt).
    virtual bool QueryClose() { return true; }

    void closeEvent(QCloseEvent* event) override;

private:
    // Where the window is now, as it would be saved.
    CWindowPlacement CurrentPlacement() const;
    void RestorePlacement();
    void SavePlacement();

    CProfileStore& m_profile;
    bool m_firstActivation = true;
};
