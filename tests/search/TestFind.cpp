// The find over a whole document: which texts it searches, the order of the
// results, where each one is and what it shows of its text.
#include "search/Find.h"
#include "search/Fold.h"
#include "tests/Sjis.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace test_support;
using search::Field;
using search::Place;

// Runs a search the way a caller would: the query is folded into words and a finder over the
// document's records collects the matches. The tests then check the place, field, byte range and
// context line of each match, the order of the results and the total. Most share a document that
// holds the same word in many kinds of record, some of them in spots the page does not show.
// Unless a test passes a limit, the largest size stands for none.
search::Results Find(CVemoraDoc& doc, const std::string& query, std::size_t limit = static_cast<std::size_t>(-1)) {
    return search::CFinder(doc.records).Find(search::FoldQuery(query), limit);
}

// One of everything, added out of order, each holding "会議".
class FindEverywhere : public testing::Test {
protected:
    // The word is placed so that 14 matches are expected. The hour line at index 25 and the second
    // title of one day must not add to them, and the email spelling it in Latin letters does not
    // match either.
    FindEverywhere() {
        AddText(doc.records.nenpiMemoList, kNenpiMemoKey1, 2, kNenpiMemoKey3, "燃費の会議");
        CNenpi& car = AddCar(doc, 2);
        car.carName = Sjis("会議車");
        car.comment = Sjis("会議用");
        CJikoku& timetable = AddTimetable(doc, 3, "会議前", "新宿方面");
        timetable.lines[3] = Sjis("05 会議 35");
        timetable.lines[25] = Sjis("会議"); // no hour of the page shows it
        AddText(doc.records.jikokuMemoList, 3, 3, kJikokuMemoKey3, "ｶｲｷﾞ 会議");
        AddText(doc.records.jikokuMemoList, 1, 3, kJikokuMemoKey3, "会議");
        AddMail(doc, 4, 2, "会議室", "kaigi@example.jp", "", "会議");
        AddText(doc.records.mailMemoList, 4, 2, kMailMemoKey3, "会議");
        AddMail(doc, 1, 2, "会議の人");
        AddDayMemo(doc, 2024, 5, 3, "一行目\r\n二行目\r\nここに会議の話");
        AddDayTitle(doc, 2024, 5, 3, "ｶｲｷﾞ 会議");
        AddDayTitle(doc, 2023, 12, 31, "年末の会議");
        AddDayTitle(doc, 2023, 12, 31, "会議 (二つ目、表に出ない)");
    }
    TestDoc unattended;
    // Refers into the member above, which must therefore be declared first.
    CVemoraDoc& doc = unattended.doc;
};

// Modes come in the order schedule, mail, timetable, fuel. Within a mode the place decides before
// the field: the memo at 6時 precedes the hour line at 8時, which precedes the memo of that same
// hour. Rows are stored from 0 but described from 1, so row 4 reads 5行目; timetable index 3 reads 5
// + 3 = 8時.
TEST_F(FindEverywhere, ResultsComeModeByModeInPagePlaceOrder) {
    const auto results = Find(doc, "会議");
    using Row = std::tuple<Mode, std::string, Field>;
    std::vector<Row> got;
    for (const auto& m : results.matches) got.emplace_back(m.place.mode, m.place.Describe(), m.field);
    const std::vector<Row> expected = {
        {Mode::schedule, "2023年12月31日", Field::dayTitle},
        {Mode::schedule, "2024年5月3日", Field::dayTitle},
        {Mode::schedule, "2024年5月3日", Field::dayMemo},
        {Mode::mail, "2ﾍﾟｰｼﾞ 2行目", Field::name},
        {Mode::mail, "2ﾍﾟｰｼﾞ 5行目", Field::name},
        {Mode::mail, "2ﾍﾟｰｼﾞ 5行目", Field::other},
        {Mode::mail, "2ﾍﾟｰｼﾞ 5行目", Field::mailMemo},
        {Mode::timetable, "3ﾍﾟｰｼﾞ", Field::station},
        {Mode::timetable, "3ﾍﾟｰｼﾞ 6時", Field::timetableMemo},
        {Mode::timetable, "3ﾍﾟｰｼﾞ 8時", Field::hourLine},
        {Mode::timetable, "3ﾍﾟｰｼﾞ 8時", Field::timetableMemo},
        {Mode::fuel, "2ﾍﾟｰｼﾞ", Field::carName},
        {Mode::fuel, "2ﾍﾟｰｼﾞ", Field::comment},
        {Mode::fuel, "2ﾍﾟｰｼﾞ", Field::fuelMemo},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(results.total, expected.size());
}

TEST_F(FindEverywhere, AResultShowsItsPlaceAndItsMatch) {
    // A text must hold both words. Many hold the first, but only the day memo has the second as
    // well.
    const auto results = Find(doc, "会議 話");
    ASSERT_EQ(results.matches.size(), 1u);
    const search::Match& memo = results.matches[0];
    EXPECT_EQ(memo.place, Place::Day(2024, 5, 3));
    // The first word where it first occurs, in the stored bytes, and its line.
    EXPECT_EQ(memo.text.bytes().substr(memo.at, memo.length), Sjis("会議").bytes());
    EXPECT_EQ(memo.context, "ここに会議の話");

    CViewState view;
    view.mode = Mode::fuel;
    view.mailRow = 7;
    // Going to a place changes the mode and the date; the mail row, which a day says nothing
    // about, stays 7.
    const CViewState shown = memo.place.ShownIn(view);
    EXPECT_EQ(std::tuple(shown.mode, shown.calYear, shown.calMonth, shown.calDay, shown.mailRow),
              std::tuple(Mode::schedule, 2024, 5, 3, 7));
}

TEST_F(FindEverywhere, AContactByPartOfItsEmailAndADepartureByItsStation) {
    const auto email = Find(doc, "EXAMPLE.jp");
    ASSERT_EQ(email.matches.size(), 1u);
    EXPECT_EQ(email.matches[0].field, Field::email);
    // Place takes the page first and then the row, the reverse of AddMail's arguments.
    EXPECT_EQ(email.matches[0].place, Place::MailRow(2, 4));
    EXPECT_EQ(email.matches[0].context, "kaigi@example.jp");

    // The second word does occur in the direction, but one word that is missing is enough to
    // reject the text.
    const auto station = Find(doc, "しんじゅく 方面");
    EXPECT_TRUE(station.matches.empty()); // kana do not find the kanji
    const auto direction = Find(doc, "新宿");
    ASSERT_EQ(direction.matches.size(), 1u);
    EXPECT_EQ(direction.matches[0].field, Field::direction);
    EXPECT_EQ(direction.matches[0].place.ShownIn(CViewState()).jikokuPage, 3);
}

// The limit cuts the list of matches, not the count: 2 are returned and the total is still 14.
// Those kept are the first in result order, not the first added.
TEST_F(FindEverywhere, TheLimitKeepsTheFirstAndCountsThemAll) {
    const auto results = Find(doc, "会議", 2);
    ASSERT_EQ(results.matches.size(), 2u);
    EXPECT_EQ(results.total, 14u);
    EXPECT_EQ(results.matches[0].place.Describe(), "2023年12月31日");
}

TEST(Find, ContextIsCutAroundTheMatchOnItsLine) {
    TestDoc unattended;
    CVemoraDoc& doc = unattended.doc;
    AddDayTitle(doc, 2024, 1, 1,
                "あいうえおかきくけこさしすせそ目印たちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
    const auto results = Find(doc, "めじるし");
    EXPECT_TRUE(results.matches.empty());
    const auto cut = Find(doc, "目印");
    ASSERT_EQ(cut.matches.size(), 1u);
    // 10 characters before the match and 30 after it are kept here. The cut drops five at the
    // start and one at the end, and an ellipsis marks each side.
    EXPECT_EQ(cut.matches[0].context,
              "…かきくけこさしすせそ目印たちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわを…");
}

TEST(Find, NothingForNoWordsOrAnEmptyDocument) {
    TestDoc unattended;
    CVemoraDoc& doc = unattended.doc;
    EXPECT_EQ(Find(doc, "a").total, 0u);
    AddDayTitle(doc, 2024, 1, 1, "a");
    // A query of spaces folds to no words and so finds nothing, even though the document now has a
    // text.
    EXPECT_EQ(Find(doc, " ").total, 0u);
    EXPECT_EQ(Find(doc, "A").total, 1u);
}

} // namespace
