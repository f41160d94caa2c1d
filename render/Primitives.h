// The drawing primitives every page is drawn with: solid lines, filled boxes,
// the blue cursor frame and text in the two Japanese faces at three sizes.
// Each call creates its own pen, brush or font, and leaves the surface with the
// objects and colours it had before.
#pragma once

#include "platform/CDC.h"
#include "platform/CString.h"

namespace render {

// The seven colours of every page.
inline constexpr COLORREF kPageGrey = RGB(230, 230, 230);       // body, unselected cells
inline constexpr COLORREF kSelectionGreen = RGB(200, 255, 200); // selected day, row, slot
inline constexpr COLORREF kHeadBlue = RGB(200, 200, 255);       // head band, title texts
inline constexpr COLORREF kRed = RGB(255, 0, 0);                // rest days, holidays
inline constexpr COLORREF kFrameBlue = RGB(0, 0, 255);          // cursor frame
inline constexpr COLORREF kBlack = RGB(0, 0, 0);                // lines, ordinary text
inline constexpr COLORREF kWhite = RGB(255, 255, 255);          // page-number label text

// The fonts: "ＭＳ ゴシック" or "ＭＳ 明朝" at a cell height, Shift-JIS.
CFont GothicFont(int height);
CFont MinchoFont(int height);

// Solid line from (x1, y1) to (x2, y2).
void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color, int width);
// Solid fill; right and bottom are exclusive.
void FillBox(CDC& dc, int left, int top, int right, int bottom, COLORREF color);
// A frame-blue frame one unit wide along the inside of the rectangle.
void FrameBox(CDC& dc, int left, int top, int right, int bottom);

// Where a 16-unit head text centred on (cx, cy) starts: (cx - 4 * L, cy - 8)
// with L its length in CP932 bytes (8 units a half-width character).
CPoint CentredTextOrigin(int cx, int cy, const CString& text);
// Gothic 16, black on page grey, centred on (cx, cy).
void DrawHeadGothic(CDC& dc, int cx, int cy, const CString& text);
// Mincho 16, black on head blue, centred on (cx, cy).
void DrawHeadMincho(CDC& dc, int cx, int cy, const CString& text);

// Gothic 12 or 10 with its top-left corner at (x, y), on a box of bkColor.
void DrawText12(CDC& dc, int x, int y, const CString& text, COLORREF textColor, COLORREF bkColor);
void DrawText10(CDC& dc, int x, int y, const CString& text, COLORREF textColor, COLORREF bkColor);

// Text styles 1..8: odd on page grey, even on selection green; 1, 2 black 12,
// 3, 4 red 12, 5, 6 red 10, 7, 8 black 10. Any other style draws nothing.
void DrawStyledText(CDC& dc, int x, int y, const CString& text, int style);

} // namespace render
