// What each mode's page reports it shows: the items a screen reader reads,
// with their places and the selection each stands for.
#include "page/ModePage.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using page::ShownItem;

// The page is chosen by the view's mode, so a test must set the mode, and the page or month it
// wants, before calling this.
std::vector<ShownItem> ItemsOf(const CVemoraDoc& doc) { return page::PageFor(doc.view.mode).ShownItems(doc); }

// The result points into items, so the vector must outlive it. An item without a selection cannot
// match, because an empty optional differs from one that holds a number. No match gives null.
const ShownItem* ItemFor(const std::vector<ShownItem>& items, int selection) {
    const auto it = std::ranges::find(items, std::optional<int>(selection), &ShownItem::selection);
    return it == items.end() ? nullptr : &*it;
}

TEST(ShownItems, ScheduleReadsEachDayWithWeekdayHolidayAndTheTitleItShows) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::schedule;
    t.doc.view.calYear = 2026;
    t.doc.view.calMonth = 12;
    test_support::AddDayTitle(t.doc, 2026, 12, 24, "下書き");
    test_support::AddDayTitle(t.doc, 2026, 12, 24, "ｸﾘｽﾏｽ会"); // drawn over the first
    // Same day number in another month: it must not turn up on the 24th of December.
    test_support::AddDayTitle(t.doc, 2026, 11, 24, "先月");
    const std::vector<ShownItem> items = ItemsOf(t.doc);

    ASSERT_EQ(items.size(), 1u + 31u); // the month's title, then every day
    EXPECT_EQ(items[0].text, "2026年12月 令和八年十二月");
    EXPECT_FALSE(items[0].selection);
    const ShownItem* christmasEve = ItemFor(items, 24);
    ASSERT_TRUE(christmasEve);
    EXPECT_EQ(christmasEve->text, "12月24日 木曜日 ｸﾘｽﾏｽ会");
    // 1 December 2026 is a Tuesday: column 2 of the first row.
    EXPECT_EQ(ItemFor(items, 1)->rect, (CRect{180, 65, 260, 115}));
    // A day with neither holiday nor title ends after the weekday, with no trailing space.
    EXPECT_EQ(ItemFor(items, 1)->text, "12月1日 火曜日");
    EXPECT_EQ(ItemFor(items, 31)->text, "12月31日 木曜日");
}

TEST(ShownItems, ScheduleNamesHolidaysByTheDocumentsRules) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::schedule;
    t.doc.view.calYear = 2027;
    t.doc.view.calMonth = 1;
    // New Year's Day is a holiday and gets a title too, which fixes the order: date, weekday,
    // holiday, title.
    test_support::AddDayTitle(t.doc, 2027, 1, 1, "初詣");
    const std::vector<ShownItem> items = ItemsOf(t.doc);
    EXPECT_EQ(ItemFor(items, 1)->text, "1月1日 金曜日 元日 初詣");
    // Holiday and title join the text of their day and add no items of their own.
    ASSERT_EQ(items.size(), 1u + 31u);
}

TEST(ShownItems, AddressBookReadsTwelveRowsOfItsPage) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::mail;
    t.doc.view.mailPage = 2;
    test_support::AddMail(t.doc, 0, 2, "山田太郎", "taro@example.jp", "090-1234-5678", "友人");
    // The empty mail address is left out of the text together with its space, so the telephone
    // number follows the name directly.
    test_support::AddMail(t.doc, 3, 2, "佐藤", {}, "03-1111-2222");
    // Row 0 again, but on page 1: it must not replace or join the row 0 of page 2.
    test_support::AddMail(t.doc, 0, 1, "別のﾍﾟｰｼﾞ");
    const std::vector<ShownItem> items = ItemsOf(t.doc);

    ASSERT_EQ(items.size(), 1u + 12u);
    EXPECT_EQ(items[0].text, "2ページ");
    // Selections count rows from 0 while the text counts from 1, so selection 0 reads as 1行目.
    EXPECT_EQ(ItemFor(items, 0)->text, "1行目 山田太郎 taro@example.jp 090-1234-5678 友人");
    EXPECT_EQ(ItemFor(items, 0)->rect, (CRect{20, 45, 580, 70}));
    EXPECT_EQ(ItemFor(items, 3)->text, "4行目 佐藤 03-1111-2222");
    EXPECT_EQ(ItemFor(items, 11)->text, "12行目 空き");
    // Rows are 25 high and start at 45, so row 11 runs from 45 + 11 * 25 = 320 to 345.
    EXPECT_EQ(ItemFor(items, 11)->rect, (CRect{20, 320, 580, 345}));
}

TEST(ShownItems, TimetableReadsItsHeadAndTwentyTwoHours) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::timetable;
    t.doc.view.jikokuPage = 1;
    CJikoku& timetable = test_support::AddTimetable(t.doc, 1, "東京", "品川方面", 1);
    timetable.lines[0] = SystemText("05 25 45");
    timetable.lines[11] = SystemText("10 40");
    const std::vector<ShownItem> items = ItemsOf(t.doc);

    ASSERT_EQ(items.size(), 1u + 22u);
    EXPECT_EQ(items[0].text, "1ページ 東京 品川方面 休日");
    EXPECT_EQ(ItemFor(items, 0)->text, "5時 05 25 45");
    EXPECT_EQ(ItemFor(items, 0)->rect, (CRect{45, 70, 300, 95}));
    // The right column starts at 16時.
    EXPECT_EQ(ItemFor(items, 11)->text, "16時 10 40");
    EXPECT_EQ(ItemFor(items, 11)->rect, (CRect{325, 70, 580, 95}));
    // Hours run on past midnight, 21 + 5 = 26, and an hour without departures reads as the hour
    // alone.
    EXPECT_EQ(ItemFor(items, 21)->text, "26時");
}

TEST(ShownItems, TimetablePageWithoutTimetableStillReadsItsHours) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::timetable;
    t.doc.view.jikokuPage = 5;
    const std::vector<ShownItem> items = ItemsOf(t.doc);
    ASSERT_EQ(items.size(), 1u + 22u);
    EXPECT_EQ(items[0].text, "5ページ");
    EXPECT_EQ(ItemFor(items, 3)->text, "8時");
}

TEST(ShownItems, FuelPageReadsTheCarAndTheTotalsItShows) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::fuel;
    t.doc.view.s_nenpipage = 1;
    const CDateTime day(2026, 12, 1, 9, 0, 0);
    // 30.0 l at 160 yen over 408 km: 13.6 km/l, 4,800 yen.
    CNenpi& car = test_support::AddCar(t.doc, 1, {{day, 160, 300, 408}});
    car.carName = SystemText("ﾌｨｯﾄ");
    car.fuelType = 1;
    const std::vector<ShownItem> items = ItemsOf(t.doc);

    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "1ページ ﾌｨｯﾄ ガソリン");
    // The amount given to AddCar is in tenths of a litre: 300 is 30.0 l, so 408 / 30.0 = 13.6 and
    // 30.0 * 160 = 4,800.
    EXPECT_EQ(items[1].text, "燃費 13.6km/l 走行km 408km 費用 4,800円");
    EXPECT_EQ(items[1].rect, (CRect{370, 315, 578, 360}));
    // Without selections ItemFor cannot find these items, so this test goes by their positions.
    for (const ShownItem& item : items) EXPECT_FALSE(item.selection); // nothing on it is selected
}

TEST(ShownItems, FuelPageWithoutCarSaysSo) {
    test_support::TestDoc t;
    t.doc.view.mode = Mode::fuel;
    t.doc.view.s_nenpipage = 3;
    const std::vector<ShownItem> items = ItemsOf(t.doc);
    // The totals item stays even without a car, and says that there is no record instead of
    // showing zeros.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "3ページ");
    EXPECT_EQ(items[1].text, "燃費 走行km 費用: 記録なし");
}

TEST(ShownItems, ModeThatNamesNoPageShowsNothing) {
    test_support::TestDoc t;
    // PageFor must return something to call even for a number that names no mode, and that page
    // reports an empty list.
    t.doc.view.mode = static_cast<Mode>(7);
    EXPECT_TRUE(ItemsOf(t.doc).empty());
}

} // namespace
