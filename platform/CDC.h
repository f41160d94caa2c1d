// CDC: the drawing surface every page is drawn on, in logical page units.
// Back ends: a recording surface for tests and a QPainter surface (screen,
// printer, image). Objects are plain values: selecting one returns the one it
// replaced, so a caller can put the previous one back.
#pragma once

#include "platform/CString.h"

#include <cstdint>

using COLORREF = uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>(r & 0xFF) | (static_cast<COLORREF>(g & 0xFF) << 8) |
           (static_cast<COLORREF>(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CPoint {
    int x = 0, y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};
struct CSize {
    int cx = 0, cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};
struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    friend bool operator==(const CRect&, const CRect&) = default;
};

struct CPen { // solid
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const CPen&, const CPen&) = default;
};
struct CBrush { // solid
    COLORREF color = RGB(255, 255, 255);
    friend bool operator==(const CBrush&, const CBrush&) = default;
};
struct CFont {
    int height = 0;  // cell height in logical units
    CString face;    // face name as the system names it, CP932
    int charSet = 0; // 128 for Shift-JIS
    friend bool operator==(const CFont&, const CFont&) = default;
};

enum class BkMode { opaque, transparent };
// How a pen meets the pixels under it; the pages only ever draw with plain
// copy (the pen colour replaces the pixel), which is also the default.
enum class DrawMode { copyPen };
enum class MapMode { text, isotropic };
enum class DeviceCap { logPixelsX, logPixelsY };

class CDC {
public:
    virtual ~CDC() = default;

    virtual CPen SelectObject(const CPen& pen) = 0;
    virtual CBrush SelectObject(const CBrush& brush) = 0;
    virtual CFont SelectObject(const CFont& font) = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual BkMode SetBkMode(BkMode mode) = 0;
    virtual DrawMode SetROP2(DrawMode mode) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void FillRect(const CRect& rect, const CBrush& brush) = 0;
    virtual void FrameRect(const CRect& rect, const CBrush& brush) = 0;
    // Text with its top-left corner at (x, y), on a box of the background colour
    // while the background mode is opaque.
    virtual void TextOut(int x, int y, const CString& text) = 0;

    // Printing: the attribute context and its resolution, and the scaling.
    // In the text mode one logical unit is one device pixel. In the isotropic
    // mode a logical x becomes viewportOrg.x + x * viewportExt / windowExt on
    // both axes, with the smaller of the two ratios on both.
    virtual bool HasAttributeContext() const = 0;
    virtual int GetDeviceCaps(DeviceCap cap) const = 0;
    virtual MapMode SetMapMode(MapMode mode) = 0;
    virtual CSize SetWindowExt(CSize extent) = 0;
    virtual CSize SetViewportExt(CSize extent) = 0;
    virtual CPoint SetViewportOrg(CPoint origin) = 0;
};
