// CDamageDC: a drawing surface that draws nothing and keeps the page area each
// drawing call covers. A window system that paints only when asked hands this
// to code that draws "at once", then repaints exactly those areas from the
// document; what the code drew is what the repaint shows.
#pragma once

#include "platform/CDC.h"

#include <vector>

class CDamageDC : public CDC {
public:
    // The areas drawn on so far, in logical units, in the order drawn.
    const std::vector<CRect>& damage() const { return m_damage; }

    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    BkMode SetBkMode(BkMode mode) override;
    DrawMode SetROP2(DrawMode mode) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void FrameRect(const CRect& rect, const CBrush& brush) override;
    // A text covers its font's cell height and half that per byte: the page
    // fonts draw a half-width character half as wide as a full-width one.
    void TextOut(int x, int y, const CString& text) override;

    bool HasAttributeContext() const override { return true; }
    int GetDeviceCaps(DeviceCap) const override { return 96; }
    MapMode SetMapMode(MapMode mode) override;
    CSize SetWindowExt(CSize extent) override;
    CSize SetViewportExt(CSize extent) override;
    CPoint SetViewportOrg(CPoint origin) override;

private:
    void Add(CRect rect);

    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    BkMode m_bkMode = BkMode::opaque;
    CPoint m_position;
    std::vector<CRect> m_damage;
};
