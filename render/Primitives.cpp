/*
 * Wraps the drawing surface so that pages can draw with plain coordinates and colours. Each text
 * function picks a font and a colour pair and passes them to one helper, which selects them,
 * writes the text and puts the former ones back. Lines restore the pen in the same way, so calls
 * can follow each other in whatever order the picture needs.
 */
#include "render/Primitives.h"

namespace render {
namespace {

constexpr int kShiftJisCharSet = 128;

CFont MakeFont(int height, const CString& face) {
    CFont font;
    font.height = height;
    font.face = face;
    font.charSet = kShiftJisCharSet;
    return font;
}

// Text in a font and colour pair; the surface's font and colours are put back.
void DrawTextWith(CDC& dc, int x, int y, const CString& text, const CFont& font, COLORREF textColor, COLORREF bkColor) {
    // Leaves before the surface is touched, so an empty text paints no background either.
    if (text.IsEmpty()) return;
    const CFont oldFont = dc.SelectObject(font);
    const COLORREF oldText = dc.SetTextColor(textColor);
    const COLORREF oldBk = dc.SetBkColor(bkColor);
    dc.TextOut(x, y, text);
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

struct TextStyle {
    int height;
    COLORREF text;
    COLORREF background;
};

// Indexed by style - 1, so the order matters: callers add 1 to an odd style to get the same text
// on selection green.
constexpr TextStyle kStyles[] = {
    {12, kBlack, kPageGrey}, {12, kBlack, kSelectionGreen}, // 1, 2
    {12, kRed, kPageGrey},   {12, kRed, kSelectionGreen},   // 3, 4
    {10, kRed, kPageGrey},   {10, kRed, kSelectionGreen},   // 5, 6
    {10, kBlack, kPageGrey}, {10, kBlack, kSelectionGreen}, // 7, 8
};

} // namespace

CFont GothicFont(int height) {
    // The face name is converted at the first call and kept for later ones.
    static const CString face = SystemText("ＭＳ ゴシック");
    return MakeFont(height, face);
}

CFont MinchoFont(int height) {
    static const CString face = SystemText("ＭＳ 明朝");
    return MakeFont(height, face);
}

void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color, int width) {
    const CPen oldPen = dc.SelectObject(CPen{width, color});
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(oldPen);
}

void FillBox(CDC& dc, int left, int top, int right, int bottom, COLORREF color) {
    dc.FillRect(CRect{left, top, right, bottom}, CBrush{color});
}

void FrameBox(CDC& dc, int left, int top, int right, int bottom) {
    dc.FrameRect(CRect{left, top, right, bottom}, CBrush{kFrameBlue});
}

// Half of 8 units a byte is 4: a text of 4 bytes centred on (300, 40) starts at (284, 32). The
// factors fit height 16 alone.
CPoint CentredTextOrigin(int cx, int cy, const CString& text) { return CPoint{cx - 4 * text.GetLength(), cy - 8}; }

void DrawHeadGothic(CDC& dc, int cx, int cy, const CString& text) {
    const CPoint at = CentredTextOrigin(cx, cy, text);
    DrawTextWith(dc, at.x, at.y, text, GothicFont(16), kBlack, kPageGrey);
}

void DrawHeadMincho(CDC& dc, int cx, int cy, const CString& text) {
    const CPoint at = CentredTextOrigin(cx, cy, text);
    DrawTextWith(dc, at.x, at.y, text, MinchoFont(16), kBlack, kHeadBlue);
}

void DrawText12(CDC& dc, int x, int y, const CString& text, COLORREF textColor, COLORREF bkColor) {
    DrawTextWith(dc, x, y, text, GothicFont(12), textColor, bkColor);
}

void DrawText10(CDC& dc, int x, int y, const CString& text, COLORREF textColor, COLORREF bkColor) {
    DrawTextWith(dc, x, y, text, GothicFont(10), textColor, bkColor);
}

void DrawStyledText(CDC& dc, int x, int y, const CString& text, int style) {
    // Keeps the table index below within 0..7.
    if (style < 1 || style > 8) return;
    const TextStyle& s = kStyles[style - 1];
    DrawTextWith(dc, x, y, text, GothicFont(s.height), s.text, s.background);
}

} // namespace render
