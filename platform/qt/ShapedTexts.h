// CShapedTexts: texts laid out once in a page font and kept, so that a page
// repainted with the same texts only draws glyphs: laying out a text costs
// more than drawing it.
#pragma once

#include "platform/CDC.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>

#include <cstddef>
#include <string>
#include <unordered_map>

class CShapedTexts {
public:
    // Its glyphs, placed from the text's top-left corner, and its advance,
    // the width of its opaque box.
    struct Text {
        QList<QGlyphRun> runs;
        qreal advance = 0;
    };

    // At most capacity texts are kept (a page draws a few hundred); past that
    // all are dropped and laid out again as they come.
    explicit CShapedTexts(std::size_t capacity = 4096) : m_capacity(capacity) {}

    // The texts kept for the surfaces of the application's thread, dropped
    // when the application object goes (its fonts go with it); nothing on
    // another thread or without an application.
    static CShapedTexts* OfApplication();

    // text laid out in qfont, the face of font, as one unwrapped line the way
    // QPainter::drawText lays it out, with the baseline at ascent below the top.
    const Text& Get(const CFont& font, const QFont& qfont, qreal ascent, const CString& text);

    std::size_t size() const { return m_texts.size(); }

private:
    std::size_t m_capacity;
    std::unordered_map<std::string, Text> m_texts; // by font and CP932 bytes
};
