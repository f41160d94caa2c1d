// The stored form of the password and its check.
#include "tests/Sjis.h"
#include "settings/Credentials.h"

#include <gtest/gtest.h>

namespace {

using settings::CheckPassword;
using settings::IsProtected;
using settings::ProtectPassword;
using settings::UpgradeStoredPassword;

// CheckPassword takes the typed entry first and the stored value second. With nothing stored, even
// a single space is refused.
TEST(Credentials, EmptyStoredValueAcceptsOnlyAnEmptyEntry) {
    EXPECT_TRUE(CheckPassword(CString(), CString()));
    EXPECT_FALSE(CheckPassword(CString(" "), CString()));
    EXPECT_FALSE(CheckPassword(CString("a"), CString()));
}

TEST(Credentials, ProtectedFormIsSaltedMarkedAndNeverThePlainText) {
    // An empty, an ASCII and a double-byte password. The empty one gets the marker as well, so a
    // protected value does not by itself mean that a password is set.
    for (const CString& plain : {CString(), CString("abc"), Sjis("暦丸パス")}) {
        const CString stored = ProtectPassword(plain);
        EXPECT_TRUE(IsProtected(stored));
        EXPECT_TRUE(stored.bytes().starts_with("$argon2id$"));
        EXPECT_NE(stored, plain);
        // Searching for an empty string finds it at position 0, so the check below would fail for
        // the empty password.
        if (!plain.IsEmpty()) {
            EXPECT_EQ(stored.bytes().find(plain.bytes()), std::string::npos);
        }
        EXPECT_NE(ProtectPassword(plain), stored); // a fresh salt each time
        EXPECT_TRUE(CheckPassword(plain, stored));
    }
}

TEST(Credentials, ProtectedFormRefusesEveryOtherEntry) {
    const CString stored = ProtectPassword(Sjis("Ｐａｓｓ暦丸"));
    struct Case {
        CString typed;
        bool accepted;
    };
    // The wrong entries differ in one respect each: full-width case, a trailing space, a missing
    // end, no text, and ASCII letters for full-width ones.
    for (const Case& c :
         {Case{Sjis("Ｐａｓｓ暦丸"), true}, Case{Sjis("ｐａｓｓ暦丸"), false}, Case{Sjis("Ｐａｓｓ暦丸 "), false},
          Case{Sjis("Ｐａｓｓ"), false}, Case{CString(), false}, Case{Sjis("Pass暦丸"), false}})
        EXPECT_EQ(CheckPassword(c.typed, stored), c.accepted) << c.typed.ToUtf8();

    const CString ascii = ProtectPassword(CString("Secret"));
    EXPECT_FALSE(CheckPassword(CString("secret"), ascii));
    EXPECT_FALSE(CheckPassword(CString("SECRET"), ascii));
}

TEST(Credentials, OldPlainValueIsComparedByteForByte) {
    const CString old("Abc123");
    struct Case {
        CString typed;
        bool accepted;
    };
    // The length 7 keeps the null character after the 3. Without it the string would end at
    // "Abc123" and be the right password.
    for (const Case& c : {Case{CString("Abc123"), true}, Case{CString("abc123"), false}, Case{CString("Abc12"), false},
                          Case{CString("Abc1234"), false}, Case{CString("Abc123 "), false},
                          Case{CString(std::string("Abc123\0", 7)), false}, Case{CString(), false}})
        EXPECT_EQ(CheckPassword(c.typed, old), c.accepted) << c.typed.ToUtf8();

    // Two bytes per character in CP932: the refused entry is the first two of the four stored
    // bytes.
    const CString fullWidth = Sjis("暦丸");
    EXPECT_TRUE(CheckPassword(Sjis("暦丸"), fullWidth));
    EXPECT_FALSE(CheckPassword(Sjis("暦"), fullWidth));
}

TEST(Credentials, NextWriteUpgradesAnOldPlainValue) {
    const CString old("oldpass");
    const CString upgraded = UpgradeStoredPassword(old);
    EXPECT_TRUE(IsProtected(upgraded));
    EXPECT_NE(upgraded, old);
    EXPECT_TRUE(CheckPassword(CString("oldpass"), upgraded));
    EXPECT_FALSE(CheckPassword(CString("oldpas"), upgraded));

    // A protected value is written back as it is; an empty one stays accepting only "".
    EXPECT_EQ(UpgradeStoredPassword(upgraded), upgraded);
    const CString empty = UpgradeStoredPassword(CString());
    EXPECT_TRUE(CheckPassword(CString(), empty));
    EXPECT_FALSE(CheckPassword(CString("x"), empty));
}

TEST(Credentials, DamagedProtectedValueAcceptsNothing) {
    const CString stored = ProtectPassword(CString("abc"));
    // The marker at the start survives the cut; only the last four characters are lost.
    const CString cut(stored.bytes().substr(0, stored.bytes().size() - 4));
    EXPECT_FALSE(CheckPassword(CString("abc"), cut));
    // Entry and stored value are equal here, so a plain comparison would accept them. The bare
    // marker must not be treated as an old plain value.
    EXPECT_FALSE(CheckPassword(CString("$argon2id$"), CString("$argon2id$")));
    EXPECT_FALSE(CheckPassword(CString(), CString("$argon2id$")));
}

} // namespace
