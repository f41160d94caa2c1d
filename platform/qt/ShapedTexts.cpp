/*
 * Lays out a text as glyph runs on its first request and returns the kept result for later ones.
 * Get looks up a key of height, face and text, and on a miss runs LayOut, which shifts the glyphs
 * to the ascent asked for. Font and ascent must therefore match the key's font, as a hit ignores
 * both.
 */
#include "platform/qt/ShapedTexts.h"

#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Height, face and text, each field of known length so that no two differ.
std::string KeyOf(const CFont& font, const CString& text) {
    const std::string_view face = font.face.bytes();
    // Without the face's length, face "AB" with text "C" would share a key with face "A" and text
    // "BC".
    const int32_t head[2] = {font.height, static_cast<int32_t>(face.size())};
    std::string key(sizeof head, '\0');
    std::memcpy(key.data(), head, sizeof head);
    key += face;
    key += text.bytes();
    return key;
}

// The glyphs move so that the baseline sits at the font's ascent, where
// drawText puts it even when a fallback face makes the line taller.
void MoveBaseline(QList<QGlyphRun>& runs, qreal by) {
    if (by == 0) return;
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() += by;
        run.setPositions(positions);
    }
}

CShapedTexts::Text LayOut(const QString& text, const QFont& font, qreal ascent) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    CShapedTexts::Text shaped{layout.glyphRuns(), line.horizontalAdvance()};
    // With an ascent of 14 and a line ascent of 17, the glyphs move up by 3.
    MoveBaseline(shaped.runs, ascent - line.ascent());
    return shaped;
}

} // namespace

CShapedTexts* CShapedTexts::OfApplication() {
    static CShapedTexts texts;
    static bool dropsWithApplication = false;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    if (!dropsWithApplication) {
        dropsWithApplication = true;
        qAddPostRoutine([] {
            texts.m_texts.clear();
            // Post routines run once, so a later application object must register again.
            dropsWithApplication = false;
        });
    }
    return &texts;
}

const CShapedTexts::Text& CShapedTexts::Get(const CFont& font, const QFont& qfont, qreal ascent, const CString& text) {
    std::string key = KeyOf(font, text);
    const auto found = m_texts.find(key);
    if (found != m_texts.end()) return found->second;
    // Ends every reference handed out earlier; plain insertion leaves them valid.
    if (m_texts.size() >= m_capacity) m_texts.clear();
    Text shaped = LayOut(QString::fromStdString(text.ToUtf8()), qfont, ascent);
    return m_texts.emplace(std::move(key), std::move(shaped)).first->second;
}
