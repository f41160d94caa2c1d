// The primitives: centring, text styles, and the surface's state left as found.
#include "render/Primitives.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace recording;

// Each test calls the drawing primitives directly on a fresh recording surface and reads back the
// calls and the state in force before each of them. The tests fix the arithmetic of centred heads,
// the table of text styles and the inputs that must draw nothing. They also hold the primitives to
// a contract the pages can build on: whatever a primitive selects or sets, it puts back, apart
// from the current position.
TEST(Primitives, HeadTextsAreCentredByTheirByteLength) {
    CRecordingDC dc;
    render::DrawHeadMincho(dc, 215, 35, CString("e - mail"));
    render::DrawHeadGothic(dc, 60, 55, Sjis("日"));
    const std::vector<Call> texts = dc.CallsOf(Op::textOut);
    ASSERT_EQ(texts.size(), 2u);
    // 8 bytes at half the font height of 16 are 64 wide, so the text starts at 215 - 32 = 183;
    // vertically it is 35 - 8 = 27.
    EXPECT_EQ(texts[0].point, (CPoint{183, 27}));
    EXPECT_EQ(texts[0].before.font, render::MinchoFont(16));
    EXPECT_EQ(texts[0].before.textColor, render::kBlack);
    EXPECT_EQ(texts[0].before.bkColor, render::kHeadBlue);
    // One kanji is 2 bytes in Shift-JIS and so 16 wide: 60 - 8 = 52 and 55 - 8 = 47. Counting
    // characters instead of bytes would put it at 56.
    EXPECT_EQ(texts[1].point, (CPoint{52, 47}));
    EXPECT_EQ(texts[1].before.font, render::GothicFont(16));
    EXPECT_EQ(texts[1].before.bkColor, render::kPageGrey);
}

// The face names are compared in full: the letters are full-width and the space is half-width. 128
// is the Windows character set number for Shift-JIS.
TEST(Primitives, FontsAreTheShiftJisFacesOfTheSystem) {
    EXPECT_EQ(render::GothicFont(12).face.ToUtf8(), "ＭＳ ゴシック");
    EXPECT_EQ(render::MinchoFont(16).face.ToUtf8(), "ＭＳ 明朝");
    EXPECT_EQ(render::GothicFont(10).charSet, 128);
    EXPECT_EQ(render::GothicFont(10).height, 10);
}

// What a style number should select: the font height and both colours.
struct StyleCase {
    int style;
    int height;
    COLORREF text, background;
};

// The styles follow a pattern: odd ones have the page background and even ones the selection
// green; 1 to 4 are 12 high and 5 to 8 are 10 high; 3 to 6 are red and the others black.
TEST(Primitives, TextStyles) {
    const StyleCase cases[] = {
        {1, 12, render::kBlack, render::kPageGrey}, {2, 12, render::kBlack, render::kSelectionGreen},
        {3, 12, render::kRed, render::kPageGrey},   {4, 12, render::kRed, render::kSelectionGreen},
        {5, 10, render::kRed, render::kPageGrey},   {6, 10, render::kRed, render::kSelectionGreen},
        {7, 10, render::kBlack, render::kPageGrey}, {8, 10, render::kBlack, render::kSelectionGreen},
    };
    for (const StyleCase& c : cases) {
        CRecordingDC dc;
        render::DrawStyledText(dc, 25, 68, CString("15"), c.style);
        const std::vector<Call> texts = dc.CallsOf(Op::textOut);
        ASSERT_EQ(texts.size(), 1u) << "style " << c.style;
        EXPECT_EQ(texts[0].point, (CPoint{25, 68}));
        EXPECT_EQ(texts[0].before.font, render::GothicFont(c.height)) << "style " << c.style;
        EXPECT_EQ(texts[0].before.textColor, c.text) << "style " << c.style;
        EXPECT_EQ(texts[0].before.bkColor, c.background) << "style " << c.style;
        // The background colour is painted behind the characters only in opaque mode; in
        // transparent mode the green of a selection would be missing there.
        EXPECT_EQ(texts[0].before.bkMode, BkMode::opaque);
    }
}

TEST(Primitives, StylesOutsideOneToEightAndEmptyTextsDrawNothing) {
    CRecordingDC dc;
    // The values just outside the range on both sides, and a negative one.
    for (int style : {0, 9, -1}) render::DrawStyledText(dc, 25, 68, CString("15"), style);
    render::DrawStyledText(dc, 25, 68, CString(), 1);
    render::DrawHeadMincho(dc, 300, 40, CString());
    render::DrawText12(dc, 530, 10, CString(), render::kWhite, render::kBlack);
    EXPECT_TRUE(dc.calls().empty());
    // Catches a font or colour left set on a path that draws nothing.
    EXPECT_EQ(dc.state(), CRecordingDC::State{});
}

TEST(Primitives, EachLeavesTheSurfaceAsItFoundIt) {
    // The name only labels failures; the function lets primitives with different parameters run
    // through one loop.
    const std::vector<std::pair<const char*, std::function<void(CDC&)>>> primitives = {
        {"DrawLine", [](CDC& dc) { render::DrawLine(dc, 20, 25, 580, 25, render::kBlack, 1); }},
        {"FillBox", [](CDC& dc) { render::FillBox(dc, 20, 25, 580, 45, render::kHeadBlue); }},
        {"FrameBox", [](CDC& dc) { render::FrameBox(dc, 22, 68, 40, 80); }},
        {"DrawHeadGothic", [](CDC& dc) { render::DrawHeadGothic(dc, 60, 55, CString("x")); }},
        {"DrawHeadMincho", [](CDC& dc) { render::DrawHeadMincho(dc, 120, 35, CString("x")); }},
        {"DrawText12", [](CDC& dc) { render::DrawText12(dc, 1, 2, CString("x"), render::kWhite, render::kBlack); }},
        {"DrawText10", [](CDC& dc) { render::DrawText10(dc, 1, 2, CString("x"), render::kRed, render::kPageGrey); }},
        {"DrawStyledText", [](CDC& dc) { render::DrawStyledText(dc, 1, 2, CString("x"), 6); }},
    };
    for (const auto& [name, draw] : primitives) {
        CRecordingDC dc;
        // The caller's font, pen, brush and colours are all unusual values, so a primitive that
        // reset them to defaults instead of restoring them would be noticed.
        CFont callerFont;
        callerFont.height = 99;
        callerFont.face = CString("caller");
        dc.SelectObject(CPen{3, RGB(1, 2, 3)});
        dc.SelectObject(CBrush{RGB(4, 5, 6)});
        dc.SelectObject(callerFont);
        dc.SetTextColor(RGB(7, 8, 9));
        dc.SetBkColor(RGB(10, 11, 12));
        dc.MoveTo(5, 5);
        CRecordingDC::State before = dc.state();
        // Drops the calls of the setup, so that the next check proves the primitive itself drew
        // something. The state set above survives this.
        dc.Clear();
        draw(dc);
        EXPECT_FALSE(dc.calls().empty()) << name;
        CRecordingDC::State after = dc.state();
        after.position = before.position; // a line moves the current position, as it should
        EXPECT_EQ(after, before) << name;
    }
}

TEST(Primitives, LinesFillsAndFrames) {
    CRecordingDC dc;
    render::DrawLine(dc, 20, 25, 580, 25, render::kBlack, 1);
    render::FillBox(dc, 20, 45, 580, 365, render::kPageGrey);
    render::FrameBox(dc, 22, 68, 40, 80);
    const std::vector<Call> lines = dc.CallsOf(Op::lineTo);
    ASSERT_EQ(lines.size(), 1u);
    // A line call records only its end point; the start is the position in force before it.
    EXPECT_EQ(lines[0].before.position, (CPoint{20, 25}));
    EXPECT_EQ(lines[0].point, (CPoint{580, 25}));
    EXPECT_EQ(lines[0].before.pen, (CPen{1, render::kBlack}));
    EXPECT_TRUE(Filled(dc, {20, 45, 580, 365}, render::kPageGrey));
    ASSERT_EQ(dc.CallsOf(Op::frameRect).size(), 1u);
    // The box primitives take two corners, not a corner and a size. The frame's colour is not a
    // parameter.
    EXPECT_EQ(dc.CallsOf(Op::frameRect)[0].rect, (CRect{22, 68, 40, 80}));
    EXPECT_EQ(dc.CallsOf(Op::frameRect)[0].color, render::kFrameBlue);
}

} // namespace
