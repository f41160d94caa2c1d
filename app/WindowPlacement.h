// The placement of the main window as the profile keeps it in "Window size":
// the normal (restored) rectangle as "%04d %04d %04d %04d" (left, top, right,
// bottom), and whether the window was minimised or maximised.
#pragma once

#include "platform/Profile.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

struct CWindowPlacement {
    QRect normal{0, 0, 640, 480}; // the size used when nothing was saved
    // Whether normal was read from the profile; otherwise the window takes
    // its size alone, and the window manager places it with its frame on screen.
    bool saved = false;
    bool minimized = false;
    bool maximized = false; // also set when minimised from the maximised state
};

// "left top right bottom", each at least four characters, zero-padded.
std::string FormatPlacementRect(const QRect& rect);
// The rectangle of a Rect value; nothing when it does not hold four numbers
// within int range that make a non-empty rectangle whose sides fit an int.
std::optional<QRect> ParsePlacementRect(const std::string& text);

// Whether a window at rect can be seen and reached: it overlaps one of the
// screens' available areas, and it is no wider and no taller than the area it
// overlaps most.
bool FitsScreens(const QRect& rect, const QList<QRect>& availableAreas);

// The saved placement; a rectangle that does not fit the screens now
// attached (a monitor since removed, a hand-edited value) gives the default.
CWindowPlacement ReadWindowPlacement(CProfileStore& profile);
CWindowPlacement ReadWindowPlacement(CProfileStore& profile, const QList<QRect>& availableAreas);
void WriteWindowPlacement(CProfileStore& profile, const CWindowPlacement& placement);
