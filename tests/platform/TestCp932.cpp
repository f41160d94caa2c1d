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
        {"\x81", 0xF0081},             // a lead byte at the end
        {Bytes(0x85, 0x40), 0xF8540},  // an unassigned pair
        {Bytes(0xFC, 0xFC), 0xFFCFC},  // the last pair there is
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
