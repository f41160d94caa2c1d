#include "app/WindowPlacement.h"

#include "model/SettingsStore.h"

#include <cstdio>
#include <sstream>

std::string FormatPlacementRect(const QRect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", rect.left(), rect.top(), rect.left() + rect.width(),
                  rect.top() + rect.height());
    return text;
}

std::optional<QRect> ParsePlacementRect(const std::string& text) {
    // The numbers are read by the spaces between them rather than at fixed
    // character positions, so that a coordinate below -999 or above 9999 (a
    // monitor far from the primary one) does not shift the ones after it.
    std::istringstream in(text);
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!(in >> left >> top >> right >> bottom) || right <= left || bottom <= top) return std::nullopt;
    return QRect(left, top, right - left, bottom - top);
}

CWindowPlacement ReadWindowPlacement(CProfileStore& profile) {
    using namespace profile_names;
    CWindowPlacement placement;
    const CString rect = profile.GetProfileString(kWindowSize, kRect, CString());
    if (const auto normal = ParsePlacementRect(std::string(rect.bytes()))) placement.normal = *normal;
    placement.minimized = profile.GetProfileInt(kWindowSize, kIcon, 0) == 1;
    placement.maximized = profile.GetProfileInt(kWindowSize, kMax, 0) == 1;
    return placement;
}

void WriteWindowPlacement(CProfileStore& profile, const CWindowPlacement& placement) {
    using namespace profile_names;
    profile.WriteProfileString(kWindowSize, kRect, CString(FormatPlacementRect(placement.normal)));
    profile.WriteProfileInt(kWindowSize, kIcon, placement.minimized ? 1 : 0);
    profile.WriteProfileInt(kWindowSize, kMax, placement.maximized ? 1 : 0);
}
