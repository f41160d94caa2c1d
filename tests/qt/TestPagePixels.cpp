// Pages drawn through the QPainter surface onto an image: colours at known
// points, the exclusive ends of lines and fills, and the printed scale.
#include "platform/qt/QPainterDC.h"
#include "page/PageComposition.h"
#include "render/PrintScaling.h"
#include "render/Primitives.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// QRgb and COLORREF hold red and blue at opposite ends, so the channels are moved one by one;
// comparing the raw values would swap them. Alpha is dropped.
COLORREF PixelAt(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// "(r, g, b)", so that a failed probe names both colours.
std::string ColourText(COLORREF c) {
    // The longest text, "(255, 255, 255)", is 15 characters, which with the terminator fills the
    // buffer exactly.
    char text[16];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Whether any pixel of the box is clearly red ink (anti-aliased edges aside).
bool HasRedInk(const QImage& image, const CRect& box) {
    // Right and bottom are exclusive, as for the fills: {25, 118, 37, 130} looks at x 25 to 36 and
    // y 118 to 129. The box must lie within the image.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const QRgb c = image.pixel(x, y);
            // White and light grey have a high red channel too; the limits on green and blue are
            // what rule them out.
            if (qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120) return true;
        }
    return false;
}

// Wants the exact colour, so a pixel blended at an anti-aliased edge does not count.
bool HasAnyPixelOf(const QImage& image, COLORREF color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == color) return true;
    return false;
}

// Each test sets up doc.view and the records first and calls Draw afterwards, because the page is
// drawn from the document's state at that moment.
struct PagePixels : testing::Test {
    test_support::TestDoc t;
    // Bound to a member of t, so t has to stay declared before it.
    CVemoraDoc& doc = t.doc;

    // The page at scale 1 on white, as the command line and the view draw it.
    QImage Draw() const {
        // One pixel per page unit, so the probes below can be read as page coordinates.
        QImage image(page::kPageSize.cx, page::kPageSize.cy, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CQPainterDC dc(painter);
        page::DrawPage(dc, doc);
        return image;
    }
};

// One expected pixel; the last field only labels it in a failure message.
struct Probe {
    int x, y;
    COLORREF color;
    const char* what;
};

// Uses EXPECT rather than ASSERT, so one run reports every wrong pixel of a page and not just the
// first.
void ExpectPixels(const QImage& image, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(ColourText(PixelAt(image, p.x, p.y)), ColourText(p.color))
            << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST_F(PagePixels, Schedule) {
    doc.view.mode = Mode::schedule;
    doc.view.calYear = 2000, doc.view.calMonth = 5, doc.view.calDay = 10; // day 10: column 3, row 1
    const QImage image = Draw();
    // Day 10's cell runs from x 20 + 80 * 3 = 260 to 340 and from y 65 + 50 * 1 = 115 to 165, so
    // (330, 160) is near its far corner. The number's frame spans x 262 to 280 with the end
    // excluded: 279 is its last blue column and 280 shows the cell's green again.
    ExpectPixels(image, {
                            {400, 30, render::kHeadBlue, "head band"},
                            {90, 110, render::kPageGrey, "empty part of a cell"},
                            {330, 160, render::kSelectionGreen, "selected cell"},
                            {100, 200, render::kBlack, "column line"},
                            {50, 65, render::kBlack, "row line"},
                            {20, 25, render::kBlack, "frame corner"},
                            {580, 364, render::kBlack, "right frame line"},
                            {262, 125, render::kFrameBlue, "left edge of the selected number's frame"},
                            {279, 125, render::kFrameBlue, "right edge of the selected number's frame"},
                            {280, 125, render::kSelectionGreen, "right of the frame"},
                            {585, 200, RGB(255, 255, 255), "outside the page"},
                            {19, 200, RGB(255, 255, 255), "left of the page"},
                        });
    // A day's number starts 5 units right of and 3 below its cell's corner. 7 May is in column 0,
    // row 1, whose corner is (20, 115), hence (25, 118); the box is 12 units square, the height of
    // the text.
    EXPECT_TRUE(HasRedInk(image, {25, 118, 37, 130})) << "Sunday 7 May is red";
    EXPECT_TRUE(HasRedInk(image, {265, 68, 277, 80})) << "3 May, 憲法記念日, is red";
    // Same row, one column on: 25 + 80 = 105. This shows that the red of the Sunday is not simply
    // the colour of all numbers.
    EXPECT_FALSE(HasRedInk(image, {105, 118, 117, 130})) << "Monday 8 May is black";
}

TEST_F(PagePixels, UnfocusedPagesHaveNoGreenButKeepTheirFrames) {
    doc.view.viewFocused = 0;
    doc.view.calYear = 2000, doc.view.calMonth = 5, doc.view.calDay = 10;
    test_support::AddTimetable(doc, 1, ""); // the slot's frame is drawn with a timetable's lines
    // Runs the same two checks on three pages; the mode's number in the message tells which one
    // failed.
    for (int mode : {0, 1, 2}) {
        doc.view.mode = static_cast<Mode>(mode);
        const QImage image = Draw();
        EXPECT_FALSE(HasAnyPixelOf(image, render::kSelectionGreen)) << "mode " << mode;
        EXPECT_TRUE(HasAnyPixelOf(image, render::kFrameBlue)) << "mode " << mode;
    }
}

TEST_F(PagePixels, MailPage) {
    doc.view.mode = Mode::mail;
    doc.view.mailRow = 2; // 95..120
    const QImage image = Draw();
    // The points at y 110 fall in the selected row and y 80 lies above its top at 95. The frame is
    // probed on both its left and right edge, because a frame drawn with the wrong width would
    // still pass on one.
    ExpectPixels(image, {
                            {250, 30, render::kHeadBlue, "head band"},
                            {250, 110, render::kSelectionGreen, "selected row"},
                            {250, 80, render::kPageGrey, "another row"},
                            {250, 355, render::kPageGrey, "strip under the grid"},
                            {120, 200, render::kBlack, "column line"},
                            {22, 110, render::kFrameBlue, "cursor frame"},
                            {118, 110, render::kFrameBlue, "cursor frame, right edge"},
                            {531, 12, render::kBlack, "page label box"},
                        });
}

TEST_F(PagePixels, HolidayTimetable) {
    doc.view.mode = Mode::timetable;
    doc.view.jikokuSlot = 1;
    test_support::AddTimetable(doc, 1, "新宿", "", 1).lines[1] = CString("00 10 20");
    const QImage image = Draw();
    // The column line at x 45 and the cursor frame at x 47 are two units apart, so a frame drawn
    // over the line would fail here.
    ExpectPixels(image, {
                            {100, 40, render::kHeadBlue, "head band down to 50"},
                            {200, 60, render::kPageGrey, "direction row"},
                            {250, 110, render::kSelectionGreen, "selected slot 1"},
                            {450, 110, render::kPageGrey, "slot 12"},
                            {47, 100, render::kFrameBlue, "cursor frame of slot 1"},
                            {45, 200, render::kBlack, "column line"},
                            {310, 355, render::kPageGrey, "strip under the grid"},
                        });
    // Two full-width characters at height 12 take 24 units, from x 450 to 474.
    EXPECT_TRUE(HasRedInk(image, {450, 55, 474, 67})) << "休日 is red";
    // "00 10 20" is 8 half-width characters of 6 units, 48 in all, from x 50 to 98.
    EXPECT_TRUE(HasRedInk(image, {50, 105, 98, 117})) << "the hour line is red";
}

TEST(QPainterDC, LinesAndFillsExcludeTheirEnds) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQPainterDC dc(painter);
    // Covers x 10 to 19 on row 10 alone: the end point is not drawn, and neither is row 11 at a
    // width of 1.
    render::DrawLine(dc, 10, 10, 20, 10, render::kBlack, 1);
    render::FillBox(dc, 10, 20, 15, 25, render::kRed);
    // The frame's border lies inside its box, so the corner opposite (25, 20) is at (29, 24), not
    // (30, 25).
    render::FrameBox(dc, 25, 20, 30, 25);
    // Drawing has to be finished before the image's pixels are read.
    painter.end();
    ExpectPixels(image, {
                            {10, 10, render::kBlack, "line start"},
                            {19, 10, render::kBlack, "line before its end"},
                            {20, 10, RGB(255, 255, 255), "line end"},
                            {10, 11, RGB(255, 255, 255), "one unit wide"},
                            {14, 24, render::kRed, "fill's last pixel"},
                            {15, 24, RGB(255, 255, 255), "fill's right edge"},
                            {14, 25, RGB(255, 255, 255), "fill's bottom edge"},
                            {25, 20, render::kFrameBlue, "frame"},
                            {29, 24, render::kFrameBlue, "frame's inside corner"},
                            {27, 22, RGB(255, 255, 255), "frame's inside"},
                        });
}

TEST(QPainterDC, TextSitsOnAnOpaqueBoxOfItsCell) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQPainterDC dc(painter);
    // One half-width and one full-width character at height 12: 6 + 12 units.
    render::DrawText12(dc, 10, 10, SystemText("aあ"), render::kBlack, render::kPageGrey);
    painter.end();
    // 18 units wide and 12 high from (10, 10), so the last pixel inside is (27, 21) and both x 28
    // and y 22 are outside.
    ExpectPixels(image, {
                            {10, 10, render::kPageGrey, "box top-left"},
                            {27, 21, render::kPageGrey, "box bottom-right"},
                            {28, 15, RGB(255, 255, 255), "right of the box"},
                            {15, 22, RGB(255, 255, 255), "below the box"},
                            {9, 15, RGB(255, 255, 255), "left of the box"},
                        });
}

TEST(QPainterDC, HeadTextHasTheNominalWidths) {
    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQPainterDC dc(painter);
    // 4 bytes centred on (40, 15): from x = 24, 8 + 16 + 8 = 32 units wide.
    render::DrawHeadMincho(dc, 40, 15, SystemText("aあb"));
    painter.end();
    // 32 units from x 24 end before 56. At height 16 the box centred on y 15 runs from 7 to 23,
    // which makes (55, 22) its last pixel.
    ExpectPixels(image, {
                            {24, 7, render::kHeadBlue, "box start"},
                            {55, 22, render::kHeadBlue, "box end"},
                            {56, 15, RGB(255, 255, 255), "after the box"},
                            {23, 15, RGB(255, 255, 255), "before the box"},
                        });
}

TEST(QPainterDC, PrintScalingAt300Dpi) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::timetable;
    // Larger than the scaled page, about 2008 by 1264 pixels, so that white paper is left to probe
    // beyond its right and bottom edges.
    QImage sheet(2400, 1400, QImage::Format_RGB32);
    // 11811 dots per metre * 0.0254 = 299.9994 dots per inch, which the surface must report as a
    // whole 300.
    sheet.setDotsPerMeterX(11811); // 300 dpi
    sheet.setDotsPerMeterY(11811);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    CQPainterDC dc(painter);
    EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::logPixelsX), 300);
    // Stops the test on failure, since the probes below hold only for a scaled page.
    ASSERT_TRUE(render::InstallPrintScaling(dc));
    page::DrawPage(dc, t.doc);
    render::ResetPrintScaling(dc);
    // Still scaled, this box would reach to about 5 * 3.46 = 17 pixels and cover (6, 6), which
    // must stay white.
    render::FillBox(dc, 0, 0, 5, 5, render::kRed); // back to one unit per pixel
    painter.end();
    // One unit is 90 / 26 = 3.46 pixels: x 580 is at 2007.7, y 365 at 1263.5.
    ExpectPixels(sheet, {
                            {1990, 600, render::kPageGrey, "body near the right edge"},
                            {2006, 600, render::kBlack, "right frame line, 3.5 pixels wide about x 2007.7"},
                            {2008, 600, render::kBlack, "right frame line, 3.5 pixels wide about x 2007.7"},
                            {2020, 600, RGB(255, 255, 255), "beyond the page"},
                            {1000, 1255, render::kPageGrey, "body near the bottom"},
                            {1000, 1280, RGB(255, 255, 255), "below the page"},
                            {1000, 120, render::kHeadBlue, "head band"},
                            {4, 4, render::kRed, "unscaled after the reset"},
                            {6, 6, RGB(255, 255, 255), "unscaled after the reset"},
                        });
}

} // namespace
