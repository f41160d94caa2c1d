#include "app/WindowPlacement.h"

#include "model/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

std::string FormatPlacementRect(const QRect& rect) {
    char text[64];
    const long long left = rect.left(), top = rect.top();
    std::snprintf(text, sizeof text, "%04lld %04lld %04lld %04lld", left, top, left + rect.width(),
                  top + rect.height());
    return text;
}

std::optional<QRect> ParsePlacementRect(const std::string& text) {
    // The numbers are read by the spaces between them rather than at fixed
    // character positions, so that a coordinate below -999 or above 9999 (a
    // monitor far from the primary one) does not shift the ones after it.
    // They are read wide so that no difference of two of them overflows.
    std::istringstream in(text);
    long long left = 0, top = 0, right = 0, bottom = 0;
    if (!(in >> left >> top >> right >> bottom) || right <= left || bottom <= top) return std::nullopt;
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    for (const long long n : {left, top, right, bottom})
        if (n < kMin || n > kMax) return std::nullopt;
    if (right - left > kMax || bottom - top > kMax) return std::nullopt;
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

namespace {

// A rectangle as wide numbers: edges left and top inside, right and bottom
// just outside, so that no size or overlap of two of them overflows.
struct Span {
    long long left, top, right, bottom;
    explicit Span(const QRect& r)
        : left(r.x()), top(r.y()), right(left + static_cast<long long>(r.width())),
          bottom(top + static_cast<long long>(r.height())) {}
    long long OverlapWith(const Span& o) const {
        const long long w = std::min(right, o.right) - std::max(left, o.left);
        const long long h = std::min(bottom, o.bottom) - std::max(top, o.top);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

} // namespace

bool FitsScreens(const QRect& rect, const QList<QRect>& availableAreas) {
    const Span window(rect);
    const QRect* best = nullptr;
    long long bestOverlap = 0;
    for (const QRect& area : availableAreas) {
        const long long overlap = window.OverlapWith(Span(area));
        if (overlap > bestOverlap) best = &area, bestOverlap = overlap;
    }
    if (!best) return false;
    const Span area(*best);
    return window.right - window.left <= area.right - area.left && window.bottom - window.top <= area.bottom - area.top;
}

CWindowPlacement ReadWindowPlacement(CProfileStore& profile) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    return ReadWindowPlacement(profile, areas);
}

CWindowPlacement ReadWindowPlacement(CProfileStore& profile, const QList<QRect>& availableAreas) {
    using namespace profile_names;
    CWindowPlacement placement;
    const CString rect = profile.GetProfileString(kWindowSize, kRect, CString());
    if (const auto normal = ParsePlacementRect(std::string(rect.bytes()));
        normal && FitsScreens(*normal, availableAreas)) {
        placement.normal = *normal;
        placement.saved = true;
    }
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
