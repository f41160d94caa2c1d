// The placement of the main window as the profile keeps it in "Window size":
// the normal (restored) rectangle as "%04d %04d %04d %04d" (left, top, right,
// bottom), and whether the window was minimised or maximised.
#pragma once

#include "platform/Profile.h"

#include <QRect>
#include <QString>

#include <optional>
#include <string>

struct CWindowPlacement {
    QRect normal{0, 0, 640, 480}; // used when nothing was saved
    bool minimized = false;
    bool maximized = false; // also set when minimised from the maximised state
};

// "left top right bottom", each at least four characters, zero-padded.
std::string FormatPlacementRect(const QRect& rect);
// The rectangle of a Rect value; nothing when it does not hold four numbers
// that make a non-empty rectangle.
std::optional<QRect> ParsePlacementRect(const std::string& text);

CWindowPlacement ReadWindowPlacement(CProfileStore& profile);
void WriteWindowPlacement(CProfileStore& profile, const CWindowPlacement& placement);
