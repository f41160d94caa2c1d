/*
 * Pins down the bytes that CArchive writes and reads for strings, numbers and dates, and the way
 * it fails when they run out. An archive made over a std::string stores into it, and one made over
 * a string_view loads from it, so most tests store a value, compare the bytes with a literal and
 * load them back through a second archive. The viewed string must stay alive as long as the
 * loading archive. The last test stores through a sink, where the final bytes arrive only at
 * Flush.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The bytes must be in out as soon as they are stored, because ar is destroyed only after the
// return value is made.
std::string Stored(const CString& s) {
    std::string out;
    CArchive ar(out);
    ar << s;
    return out;
}

// Returns the cause of the failed load. If the load succeeds, it records a test failure and
// returns badReference, which differs from the endOfFile its caller expects.
CArchiveException::Cause LoadFailure(const std::string& bytes) {
    CArchive ar{std::string_view(bytes)};
    CString s;
    try {
        ar >> s;
    } catch (const CArchiveException& e) {
        return e.cause();
    }
    ADD_FAILURE() << "loaded \"" << s.bytes() << "\"";
    return CArchiveException::badReference;
}

} // namespace

TEST(Archive, StringLengthPrefixHasThreeForms) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // Up to 254 the length is one byte. From 255 it is FF and two bytes, and from 65534 it is FF
    // FF FF and four bytes, low byte first: 70000 is 0x00011170, stored as 70 11 01 00. Prefixes
    // that contain a zero byte need the s suffix, or the literal would end there.
    const Case cases[] = {
        {0, "\x00"s},
        {1, "\x01"},
        {254, "\xFE"},
        {255, "\xFF\xFF\x00"s},
        {256, "\xFF\x00\x01"s},
        {65533, "\xFF\xFD\xFF"},
        {65534, "\xFF\xFF\xFF\xFE\xFF\x00\x00"s},
        {65535, "\xFF\xFF\xFF\xFF\xFF\x00\x00"s},
        {70000, "\xFF\xFF\xFF\x70\x11\x01\x00"s},
    };
    for (const Case& c : cases) {
        const CString text(std::string(c.length, 'a'));
        const std::string bytes = Stored(text);
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;

        CArchive in{std::string_view(bytes)};
        CString back;
        in >> back;
        EXPECT_EQ(back, text) << c.length;
        EXPECT_EQ(in.Remaining(), 0u) << c.length;
    }
}

TEST(Archive, StringLengthCountsBytesNotCharacters) {
    const CString text(std::string("\x97\xEF\x8A\xDB")); // two full-width characters
    EXPECT_EQ(Stored(text), "\x04\x97\xEF\x8A\xDB");
}

TEST(Archive, ReadsLongerPrefixFormsForShortStrings) {
    // The writer would use one byte for a length of 3, but the reader must take the longer forms
    // too. The literals are split before abc because those letters would otherwise be read as more
    // hex digits.
    for (const std::string& bytes : {"\xFF\x03\x00"
                                     "abc"s,
                                     "\xFF\xFF\xFF\x03\x00\x00\x00"
                                     "abc"s}) {
        CArchive ar{std::string_view(bytes)};
        CString s;
        ar >> s;
        EXPECT_EQ(s.bytes(), "abc");
        EXPECT_EQ(ar.Remaining(), 0u);
    }
}

TEST(Archive, KeepsEveryByteOfAString) {
    std::string all;
    // The counter is an int, as an unsigned char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string bytes = Stored(CString(all));
    CArchive ar{std::string_view(bytes)};
    CString back;
    ar >> back;
    EXPECT_EQ(back.bytes(), all);
}

TEST(Archive, IntegersAreLittleEndian) {
    std::string out;
    CArchive ar(out);
    ar << int32_t{-2} << uint16_t{0x1234} << uint32_t{0x89ABCDEF} << 1.5;
    EXPECT_EQ(out, "\xFE\xFF\xFF\xFF\x34\x12\xEF\xCD\xAB\x89\x00\x00\x00\x00\x00\x00\xF8\x3F"s);

    CArchive in{std::string_view(out)};
    int32_t i;
    uint16_t w;
    uint32_t d;
    double f;
    in >> i >> w >> d >> f;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 0x89ABCDEFu);
    EXPECT_EQ(f, 1.5);
}

TEST(Archive, DateTimeIsStatusThenDouble) {
    std::string out;
    CArchive ar(out);
    // The null status is stored as the four-byte integer 2, and the number is kept behind it
    // although the status says there is no date.
    ar << CDateTime(36649.5, CDateTime::null);
    EXPECT_EQ(out, "\x02\x00\x00\x00\x00\x00\x00\x00\x30\xE5\xE1\x40"s);
}

TEST(Archive, DateTimeKeepsAnyStatusAndBitPattern) {
    // Whatever a file holds is written back unchanged, even values no program writes.
    const std::string bytes = "\x07\x00\x00\x00\x01\x00\x00\x00\x00\x00\xF8\x7F"s; // a NaN with a payload
    CArchive in{std::string_view(bytes)};
    CDateTime t;
    in >> t;
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(static_cast<int>(t.GetStatus()), 7);
    std::string out;
    CArchive store(out);
    store << t;
    // The bytes are compared and not the values, since a NaN is not equal even to itself.
    EXPECT_EQ(out, bytes);
}

TEST(Archive, ReadingPastTheEndFails) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case promises more than it holds: the third announces 5 bytes and brings 4. The last
    // announces 0xFFFFFFF0 bytes and brings 3, and must fail as a short file, not as a failed
    // allocation.
    const Case cases[] = {
        {"empty", ""},
        {"prefix cut", "\xFF\x10"},
        {"text cut", "\x05"
                     "abcd"},
        {"long prefix cut", "\xFF\xFF\xFF\x05\x00"s},
        {"length of four gigabytes", "\xFF\xFF\xFF\xF0\xFF\xFF\xFF"
                                     "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadFailure(c.bytes), CArchiveException::endOfFile) << c.what;

    const std::string three = "\x01\x02\x03";
    CArchive ar{std::string_view(three)};
    int32_t v;
    EXPECT_THROW(ar >> v, CArchiveException);
}

TEST(Archive, FailureNamesItsReasonAndOffset) {
    const std::string bytes = "\x01"
                              "a"
                              "\x05"
                              "ab";
    CArchive ar{std::string_view(bytes)};
    CString s;
    // The first string is whole and must load, so the failure belongs to the second, which
    // announces 5 bytes and has 2.
    ar >> s;
    try {
        ar >> s;
        FAIL() << "read past the end";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::endOfFile);
        EXPECT_NE(std::string(e.what()).find(CArchiveException::Describe(CArchiveException::endOfFile)),
                  std::string::npos);
    }
}

// Over a sink the archive stores the bytes it stores into a string, handed on
// in blocks: none before a block is full, a text longer than a block as it
// is, and the rest at Flush.
TEST(Archive, AStoringArchiveOverASinkHandsOnTheSameBytesInBlocks) {
    struct RecordingSink final : CByteSink {
        // Each piece is copied, because the view is only good during the call.
        void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
        std::vector<std::string> pieces;
    };
    const CString longText(std::string(200 * 1024, 'x'));
    const auto store = [&](CArchive& ar) {
        // Each round stores 4 bytes for the number and 6 for the text with its prefix, 500,000
        // bytes in all, enough to fill blocks before the long text comes.
        for (int32_t i = 0; i < 50000; ++i) ar << i << CString("short");
        ar << longText << uint16_t{7};
    };
    std::string expected;
    CArchive toString(expected);
    store(toString);

    RecordingSink sink;
    CArchive toSink(sink);
    store(toSink);
    const std::size_t beforeFlush = sink.pieces.size();
    toSink.Flush();
    ASSERT_GT(beforeFlush, 2u);
    // The two bytes of the last number are still held back here, and Flush must hand on the rest
    // as exactly one piece.
    EXPECT_EQ(sink.pieces.size(), beforeFlush + 1);
    std::string whole;
    for (const std::string& piece : sink.pieces) whole += piece;
    EXPECT_EQ(whole, expected);
    // The long text must arrive as a piece of its own, without its prefix or its neighbours.
    EXPECT_TRUE(std::ranges::any_of(sink.pieces, [&](const std::string& p) { return p == longText.bytes(); }));
    EXPECT_TRUE(std::ranges::all_of(sink.pieces, [](const std::string& p) { return p.size() <= 200 * 1024; }));
}
