// CQPainterDC: the drawing surface over a QPainter, for the screen, the
// printer and images. Text arrives as CP932 bytes and is converted here; the
// two Japanese faces of the pages are matched to the IPA fonts.
#pragma once

#include "platform/CDC.h"
#include "platform/qt/ShapedTexts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QTransform>

#include <cstddef>
#include <optional>
#include <vector>

class QPainter;

// Maps "ＭＳ ゴシック" and "ＭＳ 明朝" onto IPA Gothic and IPA Mincho, whose
// half-width glyphs are half the full width as the page layout assumes.
// Needs a QGuiApplication; calling it again does no harm.
void InstallJapaneseFontSubstitutions();

class CQPainterDC : public CDC {
public:
    // Draws through an active painter. The painter's transform at this moment
    // takes logical units to the device in the text mapping mode (identity
    // for an unscaled image, the scroll offset for a view); the mapping modes
    // are applied on top of it.
    // Texts are laid out once and kept in the application's CShapedTexts, or
    // in texts when given.
    explicit CQPainterDC(QPainter& painter);
    CQPainterDC(QPainter& painter, CShapedTexts& texts);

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
    void TextOut(int x, int y, const CString& text) override;

    bool HasAttributeContext() const override { return true; }
    int GetDeviceCaps(DeviceCap cap) const override;
    MapMode SetMapMode(MapMode mode) override;
    CSize SetWindowExt(CSize extent) override;
    CSize SetViewportExt(CSize extent) override;
    CPoint SetViewportOrg(CPoint origin) override;

private:
    // A font of the pages with its Qt face and metrics, built once per
    // surface: a page selects a handful of fonts hundreds of times.
    struct PreparedFont {
        CFont font;
        QFont qfont;
        QFontMetricsF metrics;
    };
    CQPainterDC(QPainter& painter, CShapedTexts* texts);
    const PreparedFont& Prepared(const CFont& font);
    void FillTextBox(int x, int y, qreal width);
    void ApplyMapping();

    QPainter& m_painter;
    // Kept glyphs on a raster surface (screen, image); other engines (printer,
    // recorded preview) are given the text itself, so that it stays text.
    bool m_drawsGlyphRuns = false;
    std::optional<CShapedTexts> m_ownTexts; // off the application's thread
    CShapedTexts* m_texts = nullptr;
    QTransform m_deviceTransform;
    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    std::vector<PreparedFont> m_fonts;
    std::size_t m_current = 0; // the entry of m_fonts for m_font
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    BkMode m_bkMode = BkMode::opaque;
    DrawMode m_drawMode = DrawMode::copyPen;
    QPointF m_position;
    MapMode m_mapMode = MapMode::text;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};
    CPoint m_viewportOrg;
};
