/*
 * Line, fill, frame and text calls become bounding rectangles that Add collects. LineTo measures
 * from m_position with the selected pen's width and TextOut with the selected font's height, so
 * MoveTo and SelectObject must come first. The pen, brush, font, colour and background-mode
 * setters return the previous value, which lets a caller restore it.
 */
#include "platform/DamageDC.h"

#include <algorithm>
#include <utility>

CPen CDamageDC::SelectObject(const CPen& pen) { return std::exchange(m_pen, pen); }
CBrush CDamageDC::SelectObject(const CBrush& brush) { return std::exchange(m_brush, brush); }
CFont CDamageDC::SelectObject(const CFont& font) { return std::exchange(m_font, font); }
COLORREF CDamageDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CDamageDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
BkMode CDamageDC::SetBkMode(BkMode mode) { return std::exchange(m_bkMode, mode); }
DrawMode CDamageDC::SetROP2(DrawMode) { return DrawMode::copyPen; }

void CDamageDC::MoveTo(int x, int y) { m_position = {x, y}; }

void CDamageDC::LineTo(int x, int y) {
    // Width 1 gives half 1: a line from (10,20) to (30,20) covers {9,19,32,22}. The extra 1 makes
    // right and bottom exclusive.
    const int half = (m_pen.width + 1) / 2;
    Add({std::min(m_position.x, x) - half, std::min(m_position.y, y) - half, std::max(m_position.x, x) + half + 1,
         std::max(m_position.y, y) + half + 1});
    m_position = {x, y};
}

void CDamageDC::FillRect(const CRect& rect, const CBrush&) { Add(rect); }
void CDamageDC::FrameRect(const CRect& rect, const CBrush&) { Add(rect); }

void CDamageDC::TextOut(int x, int y, const CString& text) {
    // A height of zero or less counts as 1, so the box is never inverted.
    const int height = std::max(m_font.height, 1);
    // One unit more each way for antialiased glyph edges.
    Add({x - 1, y - 1, x + text.GetLength() * (height + 1) / 2 + 1, y + height + 1});
}

MapMode CDamageDC::SetMapMode(MapMode) { return MapMode::text; }
CSize CDamageDC::SetWindowExt(CSize) { return {1, 1}; }
CSize CDamageDC::SetViewportExt(CSize) { return {1, 1}; }
CPoint CDamageDC::SetViewportOrg(CPoint) { return {}; }

void CDamageDC::Add(CRect rect) {
    // Empty or inverted rectangles are dropped; overlapping ones stay separate.
    if (rect.right > rect.left && rect.bottom > rect.top) m_damage.push_back(rect);
}
