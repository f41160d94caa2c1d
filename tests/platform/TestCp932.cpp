// Code page 932 one character at a time: every byte sequence decodes to
// characters that encode back to the same bytes.
#include "platform/CString.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The characters of bytes, encoded again.
std::string RoundTrip(const std::string& bytes) {
    std::string out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const char32_t c = cp932::Decode(bytes, pos);
        EXPECT_TRUE(cp932::Encode(c, out)) << std::hex << static_cast<uint32_t>(c);
    }
    return out;
}

char32_t DecodeOne(const std::string& bytes) {
    std::size_t pos = 0;
    const char32_t c = cp932::Decode(bytes, pos);
    EXPECT_EQ(pos, bytes.size());
    return c;
}

std::string Bytes(int lead, int trail) { return {static_cast<char>(lead), static_cast<char>(trail)}; }

} // namespace

TEST(Cp932, EverySingleByteSurvives) {
    for (int b = 0; b < 0x100; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(RoundTrip(one), one) << b;
        // Also where a lead byte is followed by a byte that cannot be its trail.
        EXPECT_EQ(RoundTrip(one + "\n"), one + "\n") << b;
    }
}

TEST(Cp932, EveryPairSurvivesExceptTheCodePagesSecondSpellings) {
    int secondSpellings = 0;
    for (int lead = 0; lead < 0x100; ++lead) {
        for (int trail = 0; trail < 0x100; ++trail) {
            const std::string pair = Bytes(lead, trail);
            const std::string back = RoundTrip(pair);
            if (back == pair) continue;
            // A character the code page holds twice (some of its rows repeat
            // characters of others) is written with its preferred bytes.
            ++secondSpellings;
            EXPECT_EQ(CString(back).ToUtf8(), CString(pair).ToUtf8()) << lead << "," << trail;
            EXPECT_EQ(back.size(), 2u) << lead << "," << trail;
        }
    }
    EXPECT_GT(secondSpellings, 300);
    EXPECT_LT(secondSpellings, 500);
}

TEST(Cp932, UndecodableBytesBecomePrivateUseCharactersOfTheirOwn) {
    struct Case {
        std::string bytes;
        char32_t character;
    };
    const Case cases[] = {
        {"\x81", 0xF0081},            // a lead byte at the end
        {Bytes(0x85, 0x40), 0xF8540}, // an unassigned pair
        {Bytes(0xFC, 0xFC), 0xFFCFC}, // the last pair there is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeOne(c.bytes), c.character);
        EXPECT_TRUE(cp932::IsUndecodable(c.character));
        std::string out;
        ASSERT_TRUE(cp932::Encode(c.character, out));
        EXPECT_EQ(out, c.bytes);
    }
    // Characters of that plane that stand for no undecodable bytes are not
    // taken: they would turn into bytes that mean something else.
    for (const char32_t other : {char32_t{0xF8140}, char32_t{0xF0041}, char32_t{0xF00A0}, char32_t{0xFFFFD}}) {
        std::string out;
        EXPECT_FALSE(cp932::IsUndecodable(other)) << std::hex << static_cast<uint32_t>(other);
        EXPECT_FALSE(cp932::Encode(other, out)) << std::hex << static_cast<uint32_t>(other);
        EXPECT_TRUE(out.empty());
    }
}

TEST(Cp932, ACharacterHeldTwiceIsWrittenWithTheCodePagesOwnChoice) {
    // The rows the code page took from two vendors repeat characters of its
    // standard rows and of each other; the code page names one spelling.
    struct Case {
        std::string read;
        std::string written;
        const char* utf8;
    };
    const Case cases[] = {
        {Bytes(0x87, 0x9A), Bytes(0x81, 0xE6), "∵"},  {Bytes(0xFA, 0x5B), Bytes(0x81, 0xE6), "∵"},
        {Bytes(0xEE, 0xF9), Bytes(0x81, 0xCA), "￢"}, {Bytes(0xFA, 0x54), Bytes(0x81, 0xCA), "￢"},
        {Bytes(0x87, 0x90), Bytes(0x81, 0xE0), "≒"},  {Bytes(0xEE, 0xEF), Bytes(0xFA, 0x40), "ⅰ"},
        {Bytes(0xFA, 0x4A), Bytes(0x87, 0x54), "Ⅰ"},  {Bytes(0xFA, 0x58), Bytes(0x87, 0x8A), "㈱"},
        {Bytes(0xFA, 0x59), Bytes(0x87, 0x82), "№"},  {Bytes(0xEE, 0xE0), Bytes(0xFB, 0xFC), "髙"},
        {Bytes(0xED, 0x40), Bytes(0xFA, 0x5C), "纊"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.read).ToUtf8(), c.utf8) << c.utf8;
        EXPECT_EQ(RoundTrip(c.read), c.written) << c.utf8;
        EXPECT_EQ(CString::FromUtf8(c.utf8)->bytes(), c.written) << c.utf8;
    }
}

TEST(Cp932, TheUserDefinedRowsAreThePrivateUseArea) {
    EXPECT_EQ(DecodeOne(Bytes(0xF0, 0x40)), U'\uE000');
    EXPECT_EQ(DecodeOne(Bytes(0xF9, 0xFC)), U'\uE757');
    EXPECT_EQ(CString::FromUtf8("\uE000\uE757")->bytes(), Bytes(0xF0, 0x40) + Bytes(0xF9, 0xFC));
    EXPECT_FALSE(CString::FromUtf8("\uE758")); // beyond the rows
}

TEST(Cp932, TheWholeMappingIsTheSameWhicheverConverterBuiltIt) {
    // Every byte's and pair's character and every character's bytes, summed
    // up (FNV-1a). The tables come from ICU on Linux and from the system on
    // Windows; both must give the code page itself, to the last pair.
    uint64_t hash = 0xCBF29CE484222325u;
    const auto add = [&hash](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((value >> shift) & 0xFF)) * 0x100000001B3u;
    };
    for (uint32_t bytes = 0x80; bytes <= 0xFCFC; ++bytes) {
        const std::string text =
            bytes < 0x100 ? std::string(1, static_cast<char>(bytes)) : Bytes(bytes >> 8, bytes & 0xFF);
        std::size_t pos = 0;
        const char32_t c = cp932::Decode(text, pos);
        if (pos != text.size() || cp932::IsUndecodable(c)) continue;
        add(bytes);
        add(c);
    }
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        std::string bytes;
        if (c >= 0xD800 && c < 0xE000) continue; // surrogates
        if (!cp932::Encode(c, bytes)) continue;
        add(c);
        for (const char b : bytes) add(static_cast<unsigned char>(b));
    }
    EXPECT_EQ(hash, 18433460789347996191u);
}
