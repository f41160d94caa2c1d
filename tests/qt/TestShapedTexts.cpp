// Texts drawn from kept glyphs: the same pixels as the text drawn by Qt
// itself, one entry per font and text, a bounded store, and the text kept as
// text on surfaces that record it.
#include "platform/qt/QPainterDC.h"
#include "platform/qt/ShapedTexts.h"
#include "render/Primitives.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTransform>

#include <gtest/gtest.h>

#include <string>

namespace {

// The text as the surface drew it before glyphs were kept: a box of its
// measured advance, then QPainter::drawText on the font's ascent.
void DrawTextDirectly(QPainter& painter, int x, int y, const CFont& font, const QString& text) {
    InstallJapaneseFontSubstitutions();
    QFont qfont(QString::fromStdString(font.face.ToUtf8()));
    qfont.setPixelSize(font.height);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(qfont);
    painter.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), font.height), QColor(230, 230, 230));
    painter.setFont(qfont);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct TextCase {
    const char* utf8;
    CFont font;
};

// Latin descenders reach below the box, half-width kana, a trailing space
// that widens the box, and the code page's extension characters.
const TextCase kTexts[] = {
    {"打ち合わせ 10:00 本社", render::GothicFont(12)},
    {"Yokohama gjpqy_|", render::GothicFont(12)},
    {"ｼﾝｼﾞｭｸ ｴｷ", render::GothicFont(10)},
    {" page12 ", render::GothicFont(12)},
    {"新宿 Shinjuku", render::MinchoFont(16)},
    {"①㈱ 髙﨑", render::MinchoFont(16)},
};

class ShapedTextsPixels : public testing::TestWithParam<QTransform> {};

// The text through the surface onto a blank image.
QImage DrawThroughSurface(const QTransform& transform, CShapedTexts& texts, const CFont& font, const CString& text) {
    QImage image = Blank(800, 200);
    QPainter painter(&image);
    painter.setTransform(transform);
    CQPainterDC dc(painter, texts);
    dc.SelectObject(font);
    dc.SetBkColor(render::kPageGrey);
    dc.TextOut(7, 5, text);
    return image;
}

TEST_P(ShapedTextsPixels, KeptGlyphsDrawWhatDrawTextDraws) {
    for (const TextCase& c : kTexts) {
        QImage expected = Blank(800, 200);
        {
            QPainter painter(&expected);
            painter.setTransform(GetParam());
            DrawTextDirectly(painter, 7, 5, c.font, QString::fromUtf8(c.utf8));
        }
        CShapedTexts texts;
        const CString text = SystemText(c.utf8);
        EXPECT_TRUE(DrawThroughSurface(GetParam(), texts, c.font, text) == expected) << c.utf8 << ", laid out";
        EXPECT_TRUE(DrawThroughSurface(GetParam(), texts, c.font, text) == expected) << c.utf8 << ", kept";
    }
}

std::string TransformName(const testing::TestParamInfo<QTransform>& info) {
    static const char* const kNames[] = {"Unscaled", "Scrolled", "Printed"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Transforms, ShapedTextsPixels,
                         testing::Values(QTransform(), QTransform::fromTranslate(-3, 11),
                                         QTransform::fromScale(3.46, 3.46)),
                         TransformName);

TEST(ShapedTexts, OneEntryPerFontAndText) {
    CShapedTexts texts;
    QFont q12(QStringLiteral("IPAGothic")), q10(QStringLiteral("IPAGothic"));
    q12.setPixelSize(12);
    q10.setPixelSize(10);
    const CString abc("abc");
    const qreal at12 = texts.Get(render::GothicFont(12), q12, 10, abc).advance;
    const qreal at10 = texts.Get(render::GothicFont(10), q10, 8, abc).advance;
    EXPECT_GT(at12, at10);
    EXPECT_EQ(texts.Get(render::MinchoFont(12), q12, 10, abc).advance, at12);
    EXPECT_EQ(texts.size(), 3u) << "same height, another face: an entry of its own";
    texts.Get(render::GothicFont(12), q12, 10, abc);
    EXPECT_EQ(texts.size(), 3u);
}

TEST(ShapedTexts, KeepsNoMoreThanItsCapacity) {
    CShapedTexts texts(8);
    QFont q(QStringLiteral("IPAGothic"));
    q.setPixelSize(12);
    for (int i = 0; i < 50; ++i) {
        const CString text(std::to_string(i));
        EXPECT_GT(texts.Get(render::GothicFont(12), q, 10, text).advance, 0) << i;
        EXPECT_LE(texts.size(), 8u);
    }
}

TEST(ShapedTexts, AnApplicationKeepsOneStoreOnItsThread) {
    ASSERT_NE(CShapedTexts::OfApplication(), nullptr);
    EXPECT_EQ(CShapedTexts::OfApplication(), CShapedTexts::OfApplication());
}

// A recorded surface (print preview) is given the text, not glyphs: replayed,
// the text is still there.
TEST(ShapedTexts, RecordedSurfacesKeepTheText) {
    QPicture picture;
    {
        QPainter painter(&picture);
        CQPainterDC dc(painter);
        render::DrawText12(dc, 10, 10, SystemText("予定"), render::kBlack, render::kPageGrey);
    }
    QImage replayed = Blank(60, 40);
    {
        QPainter painter(&replayed);
        picture.play(&painter);
    }
    int ink = 0;
    for (int y = 10; y < 22; ++y)
        for (int x = 10; x < 34; ++x) ink += qGray(replayed.pixel(x, y)) < 128;
    EXPECT_GT(ink, 10);
}

} // namespace
