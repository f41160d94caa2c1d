/*
 * Turns the page code's GDI-style calls into QPainter calls. The Select and Set calls record state
 * and hand back the previous value, so that a caller can restore it; the pen and text colours
 * reach the painter only when something is drawn. Selecting a font also prepares its Qt face and
 * metrics, and changing a mapping value rebuilds the painter's transform at once. TextOut fills
 * the opaque box first, then draws kept glyph runs or the plain text, depending on the paint
 * engine. The painter is held by reference and must outlive the surface.
 */
#include "platform/qt/QPainterDC.h"

#include "platform/qt/InstalledFamily.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QString ToQString(const CString& text) { return QString::fromStdString(text.ToUtf8()); }

// The installed family of a page face, looked up once per face: the pages
// build their fonts anew on every surface.
QString InstalledFamilyOf(const CString& face) {
    static std::mutex lock;
    static std::unordered_map<std::string, QString> families;
    // Held during the lookup too, so two threads asking for the same new face still look it up
    // once.
    const std::lock_guard<std::mutex> locked(lock);
    const std::string key(face.bytes());
    auto it = families.find(key);
    if (it == families.end()) it = families.emplace(key, InstalledFamily(ToQString(face))).first;
    return it->second;
}

// A face at a pixel height: at height 16 a half-width glyph of the IPA fonts is
// 8 units and a full-width one 16, as the centring of the head texts assumes.
QFont ToQFont(const CFont& font) {
    QFont q(InstalledFamilyOf(font.face));
    q.setPixelSize(font.height > 0 ? font.height : 12);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

} // namespace

void InstallJapaneseFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
}

CQPainterDC::CQPainterDC(QPainter& painter) : CQPainterDC(painter, nullptr) {}

CQPainterDC::CQPainterDC(QPainter& painter, CShapedTexts& texts) : CQPainterDC(painter, &texts) {}

CQPainterDC::CQPainterDC(QPainter& painter, CShapedTexts* texts)
    : m_painter(painter), m_deviceTransform(painter.worldTransform()) {
    // A static initialiser runs once per process, here before Prepared below builds this surface's
    // first QFont.
    static const bool substituted = (InstallJapaneseFontSubstitutions(), true);
    (void)substituted;
    const QPaintEngine* engine = painter.paintEngine();
    m_drawsGlyphRuns = engine && engine->type() == QPaintEngine::Raster;
    m_texts = texts ? texts : CShapedTexts::OfApplication();
    // Last resort after the caller's cache and the application's: one inside this object, which
    // lives as long as the surface.
    if (!m_texts) m_texts = &m_ownTexts.emplace();
    // Gives m_current a valid entry, so that TextOut works before any font is selected.
    Prepared(m_font);
}

const CQPainterDC::PreparedFont& CQPainterDC::Prepared(const CFont& font) {
    const auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const PreparedFont& p) { return p.font == font; });
    // For a font not yet prepared this is the old size of m_fonts, exactly where push_back puts
    // the new entry. An index stays good when the vector grows; a reference to an entry does not.
    m_current = static_cast<std::size_t>(it - m_fonts.begin());
    if (it == m_fonts.end()) {
        QFont qfont = ToQFont(font);
        m_fonts.push_back({font, qfont, QFontMetricsF(qfont)});
    }
    return m_fonts[m_current];
}

CPen CQPainterDC::SelectObject(const CPen& pen) { return std::exchange(m_pen, pen); }

CBrush CQPainterDC::SelectObject(const CBrush& brush) { return std::exchange(m_brush, brush); }

CFont CQPainterDC::SelectObject(const CFont& font) {
    Prepared(font);
    return std::exchange(m_font, font);
}

COLORREF CQPainterDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }

COLORREF CQPainterDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }

BkMode CQPainterDC::SetBkMode(BkMode mode) { return std::exchange(m_bkMode, mode); }

// Every colour of the pages is opaque, so the painter's ordinary composition
// already replaces the pixel.
DrawMode CQPainterDC::SetROP2(DrawMode mode) { return std::exchange(m_drawMode, mode); }

// Kept in logical units: the mapping in force at LineTo places both ends of the line.
void CQPainterDC::MoveTo(int x, int y) { m_position = QPointF(x, y); }

void CQPainterDC::LineTo(int x, int y) {
    const QPointF to(x, y);
    QPen pen(ToQColor(m_pen.color));
    pen.setWidth(std::max(0, m_pen.width)); // 0: one device pixel at any scale
    pen.setCapStyle(Qt::FlatCap);           // the end point itself is not drawn
    m_painter.setPen(pen);
    m_painter.drawLine(m_position, to);
    // The end becomes the next start, so successive calls draw a connected path.
    m_position = to;
}

void CQPainterDC::FillRect(const CRect& rect, const CBrush& brush) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    m_painter.fillRect(QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                       ToQColor(brush.color));
}

void CQPainterDC::FrameRect(const CRect& r, const CBrush& brush) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Right and bottom are exclusive, so the one-unit strips lie inside the rectangle: for {20,
    // 45, 100, 65} the bottom strip covers y 64 to 65 and the right one x 99 to 100.
    FillRect({r.left, r.top, r.right, r.top + 1}, brush);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, brush);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, brush);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, brush);
}

void CQPainterDC::FillTextBox(int x, int y, qreal width) {
    if (m_bkMode != BkMode::opaque) return;
    // Relies on m_current being the entry of m_font. A height of zero or less has no box height of
    // its own, so the metrics of the prepared face supply it.
    const qreal height = m_font.height > 0 ? m_font.height : m_fonts[m_current].metrics.height();
    m_painter.fillRect(QRectF(x, y, width, height), ToQColor(m_bkColor));
}

// On a raster surface a text is laid out once, and the kept glyphs both
// size its box and are drawn.
void CQPainterDC::TextOut(int x, int y, const CString& text) {
    if (text.IsEmpty()) return;
    const PreparedFont& font = m_fonts[m_current];
    if (m_drawsGlyphRuns) {
        // The reference points into the cache and is good only until a later Get empties it, so it
        // is used up before this call returns.
        const CShapedTexts::Text& shaped = m_texts->Get(font.font, font.qfont, font.metrics.ascent(), text);
        FillTextBox(x, y, shaped.advance);
        m_painter.setPen(ToQColor(m_textColor));
        // The kept glyph positions already include the ascent, so the runs are drawn from the
        // top-left corner; drawText below takes the baseline and needs the ascent added.
        for (const QGlyphRun& run : shaped.runs) m_painter.drawGlyphRun(QPointF(x, y), run);
        return;
    }
    const QString s = ToQString(text);
    FillTextBox(x, y, font.metrics.horizontalAdvance(s));
    m_painter.setFont(font.qfont);
    m_painter.setPen(ToQColor(m_textColor));
    m_painter.drawText(QPointF(x, y + font.metrics.ascent()), s);
}

int CQPainterDC::GetDeviceCaps(DeviceCap cap) const {
    const QPaintDevice* device = m_painter.device();
    if (!device) return 0;
    return cap == DeviceCap::logPixelsX ? device->logicalDpiX() : device->logicalDpiY();
}

MapMode CQPainterDC::SetMapMode(MapMode mode) {
    const MapMode old = std::exchange(m_mapMode, mode);
    // Each mapping setter applies the whole mapping again, so mode, extents and origin may be set
    // in any order.
    ApplyMapping();
    return old;
}

CSize CQPainterDC::SetWindowExt(CSize extent) {
    const CSize old = std::exchange(m_windowExt, extent);
    ApplyMapping();
    return old;
}

CSize CQPainterDC::SetViewportExt(CSize extent) {
    const CSize old = std::exchange(m_viewportExt, extent);
    ApplyMapping();
    return old;
}

CPoint CQPainterDC::SetViewportOrg(CPoint origin) {
    const CPoint old = std::exchange(m_viewportOrg, origin);
    ApplyMapping();
    return old;
}

// Logical to device: the viewport origin, and in the isotropic mode the
// smaller of the two extent ratios on both axes, each keeping its own sign.
void CQPainterDC::ApplyMapping() {
    qreal sx = 1, sy = 1;
    // A window of 600 by 400 on a viewport of 1200 by -1000 gives ratios 2 and -2.5, so sx is 2
    // and sy is -2. A zero window extent skips the division and leaves the scale at 1.
    if (m_mapMode == MapMode::isotropic && m_windowExt.cx != 0 && m_windowExt.cy != 0) {
        const qreal rx = static_cast<qreal>(m_viewportExt.cx) / m_windowExt.cx;
        const qreal ry = static_cast<qreal>(m_viewportExt.cy) / m_windowExt.cy;
        const qreal ratio = std::min(std::abs(rx), std::abs(ry));
        sx = std::copysign(ratio, rx);
        sy = std::copysign(ratio, ry);
    }
    const QTransform mapping(sx, 0, 0, sy, m_viewportOrg.x, m_viewportOrg.y);
    // Qt applies the left factor first: logical units go through the mapping, then the transform
    // saved at construction. Starting from the saved one keeps repeated calls from piling up.
    m_painter.setWorldTransform(mapping * m_deviceTransform);
}
