// The document file byte for byte: golden images written out by hand, and the
// hand-built fixtures of tests/data loaded and saved back unchanged.
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/support/NotificationLog.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace test_support;

namespace {

// A document that holds n records made by the constructor in the day-title
// list and m in the mail-entry list.
void AddDefaults(CVemoraDoc& doc, int texts, int mails) {
    // The records go straight into the lists with AddTail, so their fields hold constructor values
    // and the expected images are runs of zeros.
    for (int i = 0; i < texts; ++i) doc.records.dayTitleList.AddTail(std::make_unique<CText>());
    for (int i = 0; i < mails; ++i) doc.records.mailEntryList.AddTail(std::make_unique<CMail>());
}

// The ints after the lists: Monday to Saturday, the spare int, the holiday flag.
constexpr std::size_t kTail = 32;

} // namespace

// Eight empty lists are eight 4-byte counts of 0, which makes 32 bytes, and the tail adds 32 more.
// zeros(8) therefore means eight ints, not eight bytes.
TEST(DocumentFormat, EmptyDocumentIsSixtyFourBytes) {
    TestDoc t;
    const std::string expected = Bytes().zeros(8).defaultTail();
    ASSERT_EQ(expected.size(), 64u);
    EXPECT_EQ(Save(t.doc), expected);
    EXPECT_EQ(Save(t.doc), ReadFile(Fixture("empty.vmr")));
}

// The first record spells out its class by name, which takes index 1; later records start with the
// 16-bit tag 0x8000 | 1 = 0x8001. A default CText is five ints of 0 and an empty string, whose
// length byte is 0, so its body has 21 bytes. The last seven zeros are the counts of the other
// lists.
TEST(DocumentFormat, FirstCTextIntroducesItsClassAndLaterOnesUseItsIndex) {
    TestDoc t;
    AddDefaults(t.doc, 3, 0);
    const std::string expected = Bytes()
                                     .i32(3)
                                     .newClass("CText")
                                     .zeros(5)
                                     .byte(0)
                                     .u16(0x8001)
                                     .zeros(5)
                                     .byte(0)
                                     .u16(0x8001)
                                     .zeros(5)
                                     .byte(0)
                                     .zeros(7)
                                     .defaultTail();
    EXPECT_EQ(Save(t.doc), expected);
}

TEST(DocumentFormat, ClassIndicesCountObjectsToo) {
    // Class CText 1, objects 2 to 4: CMail is introduced as class 5.
    TestDoc t;
    // Classes and objects share one sequence of numbers. With CMail as class 5 the second mail
    // refers back to it with 0x8000 | 5 = 0x8005; counting classes alone would give 0x8002.
    AddDefaults(t.doc, 3, 2);
    const std::string bytes = Save(t.doc);
    const std::string mailBlock = Bytes()
                                      .i32(2)
                                      .newClass("CMail")
                                      .zeros(2)
                                      .byte(0)
                                      .byte(0)
                                      .byte(0)
                                      .byte(0)
                                      .u16(0x8005)
                                      .zeros(2)
                                      .byte(0)
                                      .byte(0)
                                      .byte(0)
                                      .byte(0)
                                      .i32(0);
    EXPECT_NE(bytes.find(mailBlock), std::string::npos);
}

TEST(DocumentFormat, ADocumentWhoseFirstRecordIsAMail) {
    // Mail entries are the third list, so two zero counts come before them and five after. With no
    // CText in front, CMail becomes class 1 and the second entry carries 0x8001.
    const std::string expected = Bytes()
                                     .zeros(2)
                                     .i32(2)
                                     .newClass("CMail")
                                     .i32(0)
                                     .i32(1)
                                     .byte(1)
                                     .text("A")
                                     .byte(0)
                                     .byte(0)
                                     .byte(0)
                                     .u16(0x8001)
                                     .i32(1)
                                     .i32(1)
                                     .byte(1)
                                     .text("B")
                                     .byte(0)
                                     .byte(0)
                                     .byte(0)
                                     .zeros(5)
                                     .defaultTail();
    TestDoc t;
    for (const char* name : {"A", "B"}) {
        CMail entry;
        entry.row = name[0] - 'A';
        entry.page = 1;
        entry.name = CString(name);
        t.doc.records.AddMailEntry(entry);
    }
    EXPECT_EQ(Save(t.doc), expected);
    EXPECT_EQ(ReadFile(Fixture("first-mail.vmr")), expected);
}

TEST(DocumentFormat, ClassIndexFrom0x7FFFTakesTheLongTag) {
    // With n CTexts first, CMail gets class index n + 2; the second CMail refers to it.
    struct Case {
        int texts;
        std::string secondMailTag;
    };
    // The short tag is 0x8000 | index. Index 0x7FFE still gives 0xFFFE, but 0x7FFF would give
    // 0xFFFF, the mark that introduces a new class. From there on the tag is the word 0x7FFF
    // followed by the 32-bit value 0x80000000 | index; 0x8100 texts lead to index 0x8102.
    const Case cases[] = {
        {0x7FFC, Bytes().u16(0xFFFE)},                 // index 0x7FFE: still the short form
        {0x7FFD, Bytes().u16(0x7FFF).u32(0x80007FFF)}, // index 0x7FFF
        {0x8100, Bytes().u16(0x7FFF).u32(0x80008102)},
    };
    for (const Case& c : cases) {
        TestDoc t;
        AddDefaults(t.doc, c.texts, 2);
        const std::string bytes = Save(t.doc);
        // The second CMail: its tag, its body of 12 bytes, five empty lists, the tail.
        const std::size_t tagEnd = bytes.size() - kTail - 5 * 4 - 12;
        EXPECT_EQ(bytes.substr(tagEnd - c.secondMailTag.size(), c.secondMailTag.size()), c.secondMailTag) << c.texts;

        // The reader has to number classes and objects exactly as the writer did, or the second
        // mail would refer to the wrong entry.
        TestDoc back;
        Load(back.doc, bytes);
        EXPECT_EQ(back.doc.records.dayTitleList.GetCount(), c.texts);
        EXPECT_EQ(back.doc.records.mailEntryList.GetCount(), 2);
        EXPECT_EQ(Save(back.doc), bytes) << c.texts;
    }
}

// The writer would give index 1 the short tag 0x8001, so this stream is one it does not produce
// itself. The reader must go by the marker 0x7FFF and not expect a large index behind it.
TEST(DocumentFormat, LongTagIsReadForAnyIndex) {
    const std::string bytes = Bytes()
                                  .i32(2)
                                  .newClass("CText")
                                  .ctext(0, 0, 1, 2, 3, "a")
                                  .u16(0x7FFF)
                                  .u32(0x80000001)
                                  .ctext(0, 0, 4, 5, 6, "b")
                                  .zeros(7)
                                  .defaultTail();
    TestDoc t;
    Load(t.doc, bytes);
    ASSERT_EQ(t.doc.records.dayTitleList.GetCount(), 2);
    EXPECT_EQ(std::next(t.doc.records.dayTitleList.begin())->text.bytes(), "b");
}

// The fixed part is 300 slots of 24 bytes, 7200, plus three ints: one before the slots, then page
// and count behind them. The two strings come on top, with a length byte apiece.
TEST(DocumentFormat, NenpiBodyIs7212BytesPlusItsStrings) {
    TestDoc t;
    auto car = std::make_unique<CNenpi>();
    car->dates[1] = CDateTime(2024, 4, 1, 8, 30, 0);
    car->yen[1] = 170;
    car->ryou[1] = 352;
    car->kyori[1] = 610;
    car->dates[300] = CDateTime(2024, 5, 1, 0, 0, 0); // beyond the stored slots
    car->yen[329] = 9;
    car->page = 4;
    car->comment = CString("c");
    car->count = 2;
    t.doc.records.nenpiList.AddTail(std::move(car));
    const std::string bytes = Save(t.doc);

    const std::string_view carName = SystemText("ｸﾘｯｸして車名を入力").bytes();
    ASSERT_EQ(carName.size(), 18u);
    // Six empty lists come first, then the count of the cars, then 12 bytes that introduce the
    // class: mark, schema number and name length at 2 bytes apiece and the six letters of the
    // name. The body starts at 24 + 4 + 12 = 40.
    const std::size_t bodyStart = 6 * 4 + 4 + 12;
    const std::size_t strings = (1 + carName.size()) + (1 + 1);
    EXPECT_EQ(bytes.size(), bodyStart + 7212 + strings + 4 + kTail);
    EXPECT_EQ(bytes.substr(bodyStart - 12, 12), Bytes().newClass("CNenpi").str());

    // The car name and one int open the body, so the slots start at 40 + 1 + 18 + 4 = 63.
    const std::size_t slots = bodyStart + 1 + carName.size() + 4;
    EXPECT_EQ(bytes.substr(slots, 24), Bytes().zeros(6).str()); // slot 0: 0.0 valid, zeros
    CArchive slot1{std::string_view(bytes).substr(slots + 24, 24)};
    CDateTime date;
    int32_t yen, ryou, kyori;
    slot1 >> date >> yen >> ryou >> kyori;
    EXPECT_EQ(date, CDateTime(2024, 4, 1, 8, 30, 0));
    EXPECT_EQ(yen, 170);
    EXPECT_EQ(ryou, 352);
    EXPECT_EQ(kyori, 610);
    // Page, comment and count follow directly behind slot 299, which shows that the value set at
    // dates[300] was not written.
    EXPECT_EQ(bytes.substr(slots + 300 * 24, 4 + 2 + 4), Bytes().i32(4).byte(1).text("c").i32(2).str());
}

TEST(DocumentFormat, EveryKindOfRecordLoadsAndSavesBackUnchanged) {
    const std::string fixture = ReadFile(Fixture("all-records.vmr"));
    TestDoc t;
    Load(t.doc, fixture);
    CVemoraDoc& doc = t.doc;
    ASSERT_EQ(doc.records.dayTitleList.GetCount(), 2);
    EXPECT_EQ(doc.records.dayTitleList.begin()->text.ToUtf8(), "憲法記念日は旅行");
    EXPECT_EQ(doc.records.dayMemoList.begin()->text.ToUtf8(), "東京駅 9:00\r\n新幹線 のぞみ\r\n");
    EXPECT_EQ(doc.records.dayMemoList.begin()->caretLine, 2);
    EXPECT_EQ(doc.records.dayMemoList.begin()->lineCount, 3);
    ASSERT_EQ(doc.records.mailEntryList.GetCount(), 2);
    const CMail& second = *std::next(doc.records.mailEntryList.begin());
    EXPECT_EQ(second.row, 11);
    EXPECT_EQ(second.page, 2);
    EXPECT_EQ(second.name.ToUtf8(), "鈴木花子");
    EXPECT_EQ(second.other.ToUtf8(), "その他");
    EXPECT_EQ(doc.records.mailMemoList.begin()->key3, kMailMemoKey3);

    ASSERT_EQ(doc.records.jikokuList.GetCount(), 2);
    const CJikoku& shinjuku = *doc.records.jikokuList.begin();
    EXPECT_EQ(shinjuku.station.ToUtf8(), "新宿");
    EXPECT_EQ(shinjuku.lines[0].bytes(), "05 25 45");
    for (int line = 22; line < 30; ++line)
        EXPECT_EQ(shinjuku.lines[line].ToUtf8(), std::to_string(line + 5) + "時台") << line;
    EXPECT_EQ(shinjuku.note.ToUtf8(), "備考");
    EXPECT_EQ(shinjuku.dayType, 1);
    // A text of 300 bytes does not fit a one-byte length, so this line exercises the longer form
    // of the string length.
    EXPECT_EQ(std::next(doc.records.jikokuList.begin())->lines[1].GetLength(), 300);

    ASSERT_EQ(doc.records.nenpiList.GetCount(), 1);
    const CNenpi& car = *doc.records.nenpiList.begin();
    EXPECT_EQ(car.carName.ToUtf8(), "ﾌﾟﾘｳｽ");
    EXPECT_EQ(car.dates[0], CDateTime(2024, 4, 1, 8, 30, 0));
    EXPECT_EQ(car.ryou[1], 401);
    // The status of a date is stored beside its value, so an invalid date does not turn into some
    // valid day.
    EXPECT_EQ(car.dates[2].GetStatus(), CDateTime::invalid);
    EXPECT_EQ(car.comment.ToUtf8(), "通勤");
    EXPECT_EQ(car.count, 2);
    EXPECT_EQ(doc.records.nenpiMemoList.begin()->key1, kNenpiMemoKey1);

    // Index 0 is Sunday and keeps its constructor value 1; the file supplies Monday to Saturday,
    // here 0 0 0 0 1 1.
    EXPECT_EQ(doc.records.restDays, (std::array<int32_t, 7>{1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(doc.records.restDaysSpare, 7);
    EXPECT_EQ(doc.records.holidayRest, 0);

    EXPECT_EQ(Save(doc), fixture);
}

TEST(DocumentFormat, UndecodableBytesSurviveALoadAndSave) {
    const std::string fixture = ReadFile(Fixture("undecodable-text.vmr"));
    TestDoc t;
    Load(t.doc, fixture);
    // The text is kept as the bytes of the file. Converting it on loading and back on saving could
    // not restore bytes that stand for no character, so neither step may convert.
    EXPECT_EQ(t.doc.records.dayTitleList.begin()->text.bytes(), "\x81\x20\xFF\x82");
    EXPECT_EQ(Save(t.doc), fixture);
}

TEST(DocumentFormat, BytesAfterTheDocumentAreWrittenBackUnchanged) {
    const std::string fixture = ReadFile(Fixture("trailing-bytes.vmr"));
    const std::string empty = ReadFile(Fixture("empty.vmr"));
    ASSERT_EQ(fixture.compare(0, empty.size(), empty), 0);
    const std::string trailer = fixture.substr(empty.size());
    TestDoc t;
    Load(t.doc, fixture);
    EXPECT_TRUE(t.doc.records.dayTitleList.IsEmpty());
    EXPECT_EQ(Save(t.doc), fixture);

    // They stay behind the document whatever is edited in it.
    CText title;
    title.text = CString("new");
    t.doc.records.AddDayTitle(title);
    const std::string edited = Save(t.doc);
    EXPECT_GT(edited.size(), fixture.size());
    EXPECT_EQ(edited.substr(edited.size() - trailer.size()), trailer);
    // Loading into the same document also shows that a load replaces the records instead of adding
    // to them, and that the trailer is not written twice.
    Load(t.doc, edited);
    EXPECT_EQ(t.doc.records.dayTitleList.GetCount(), 1);
    EXPECT_EQ(Save(t.doc), edited);

    // They belong to that file: a new document has none.
    ASSERT_TRUE(t.doc.OnNewDocument());
    EXPECT_EQ(Save(t.doc), empty);
}

TEST(DocumentFormat, CountAbove300IsKeptButOnly300SlotsExist) {
    const std::string fixture = ReadFile(Fixture("nenpi-count301.vmr"));
    TestDoc t;
    Load(t.doc, fixture);
    CNenpi& car = *t.doc.records.nenpiList.begin();
    EXPECT_EQ(car.count, 301);
    // count stays as read, or the save would alter the file. UsedEntries() is what bounds a walk
    // over the slots: the smaller of 301 and 300.
    EXPECT_EQ(car.UsedEntries(), 300);
    EXPECT_EQ(car.yen[299], 150);
    EXPECT_EQ(car.dates[299], CDateTime(2023, 12, 30, 18, 0, 0));
    EXPECT_EQ(Save(t.doc), fixture);

    // Slot 300 has no place in the file.
    car.dates[300] = CDateTime(2024, 1, 1, 0, 0, 0);
    car.yen[300] = car.ryou[300] = car.kyori[300] = 1;
    const std::string saved = Save(t.doc);
    // Whatever sits in slot 300 is lost on saving, and the reload below finds constructor values
    // there.
    EXPECT_EQ(saved, fixture);
    TestDoc back;
    Load(back.doc, saved);
    const CNenpi& reloaded = *back.doc.records.nenpiList.begin();
    EXPECT_EQ(reloaded.count, 301);
    EXPECT_EQ(reloaded.dates[300], CDateTime());
    EXPECT_EQ(reloaded.yen[300] + reloaded.ryou[300] + reloaded.kyori[300], 0);
}

TEST(DocumentFormat, CountOfTwoBillionWalksOnlyTheStoredSlots) {
    const std::string fixture = ReadFile(Fixture("nenpi-count-huge.vmr"));
    TestDoc t;
    Load(t.doc, fixture);
    const CNenpi& car = *t.doc.records.nenpiList.begin();
    EXPECT_EQ(car.count, 2000000000);
    // The count fits a 32-bit int and is kept, but a loop that ran to it instead of to
    // UsedEntries() would run far past the arrays.
    EXPECT_EQ(car.UsedEntries(), 300);
    EXPECT_EQ(Save(t.doc), fixture);
}

TEST(DocumentFormat, SundayIsNotInTheFile) {
    const std::string fixture = ReadFile(Fixture("all-records.vmr"));
    // Loading must leave index 0 as it was. The value 5 shows that it is really untouched and not
    // reset to 0 or 1.
    for (int32_t sunday : {0, 1, 5}) {
        TestDoc t;
        t.doc.records.restDays = {sunday, 1, 1, 1, 1, 1, 0};
        Load(t.doc, fixture);
        EXPECT_EQ(t.doc.records.restDays, (std::array<int32_t, 7>{sunday, 0, 0, 0, 0, 1, 1}));
    }
    TestDoc t;
    t.doc.records.restDays = {0, 1, 0, 1, 0, 1, 0};
    const std::string bytes = Save(t.doc);
    // Eight zero counts end at byte 32. Then come Monday to Saturday, 1 0 1 0 1 0, the spare 0 and
    // holidayRest with its constructor value 1; the leading 0 for Sunday is left out.
    EXPECT_EQ(bytes.substr(32), Bytes().i32(1).i32(0).i32(1).i32(0).i32(1).i32(0).i32(0).i32(1).str());
}

TEST(DocumentFormat, NegativeCountReadsNoObject) {
    TestDoc t;
    // A record is put in first, so that an empty list afterwards means the old content was dropped
    // although the file supplied none.
    t.doc.records.dayTitleList.AddTail(std::make_unique<CText>());
    Load(t.doc, ReadFile(Fixture("negative-count.vmr")));
    EXPECT_TRUE(t.doc.records.dayTitleList.IsEmpty());
    // The count of a list is written from the list itself, so the negative number becomes 0,
    // unlike the count inside a car record, which is kept.
    EXPECT_EQ(Save(t.doc), ReadFile(Fixture("empty.vmr")));
}

TEST(DocumentFormat, EveryTruncationEndsEarly) {
    const std::string fixture = ReadFile(Fixture("all-records.vmr"));
    // The lengths run from 0 to one byte short of the fixture, so cuts fall inside counts, tags,
    // strings and dates alike. An exception of another type would leave the loop and fail the
    // test.
    for (std::size_t length = 0; length < fixture.size(); ++length) {
        CArchive ar{std::string_view(fixture).substr(0, length)};
        try {
            ReadDocumentStream(ar, true);
            ADD_FAILURE() << "a file cut after " << length << " bytes loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.cause(), CArchiveException::endOfFile) << length;
        }
    }
}

// With false as its second argument the reader goes from the lists before the fuel lists straight
// to the rest days. If it still expected the two fuel counts, it would take the first day values
// for them.
TEST(DocumentFormat, OldStreamHasNoFuelLists) {
    const std::string old = ReadFile(Fixture("old-format.vmo"));
    CArchive ar{std::string_view(old)};
    const CDocumentRecords c = ReadDocumentStream(ar, false);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(c.dayTitleList.begin()->text.ToUtf8(), "元日");
    EXPECT_EQ(c.mailEntryList.begin()->email.bytes(), "sato@example.jp");
    EXPECT_EQ(c.jikokuList.begin()->lines[0].bytes(), "06 36");
    EXPECT_TRUE(c.nenpiList.IsEmpty());
    // Monday to Saturday come from the stream.
    EXPECT_EQ(std::vector<int32_t>(c.restDays.begin() + 1, c.restDays.end()), (std::vector<int32_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(c.holidayRest, 1);
}

TEST(DocumentFormat, LoadingTellsTheViewsToRebuildTheFuelList) {
    NotificationLog view;
    TestDoc t;
    t.doc.AddObserver(view);
    Load(t.doc, ReadFile(Fixture("empty.vmr")));
    EXPECT_EQ(view.received, std::vector<std::string>{kFuelList});
    t.doc.RemoveObserver(view);
}
