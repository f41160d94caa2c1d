// The installed family a requested one stands for: the family itself, else
// its first installed substitute, else nothing, so that a system without the
// substitutes keeps Qt's own matching.
#include "platform/qt/InstalledFamily.h"
#include "platform/qt/QPainterDC.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

// One call of FindInstalledFamily with its three arguments spelled out, and the answer it must
// give.
struct FamilyCase {
    // Also becomes the suffix of the test's name, so two rows must still differ once their spaces
    // have turned into underscores; googletest refuses duplicate names.
    const char* name;
    QString family;
    QStringList substitutes;
    QStringList installed;
    // std::nullopt asks for no match at all, which is not the same as a match with an empty name.
    std::optional<QString> expected;
};

// Where order matters, the installed list runs against the substitutes: IPAPMincho is installed
// first, yet IPAMincho, the first substitute, must win. A bracketed foundry is dropped from the
// answer, so "IPAGothic [IPA]" counts as IPAGothic, while "IPAGothic Extra" does not.
const FamilyCase kFamilyCases[] = {
    {"itself before its substitutes",
     QStringLiteral("IPAGothic"),
     {QStringLiteral("DejaVu Sans")},
     {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")},
     QStringLiteral("IPAGothic")},
    {"first installed substitute",
     QStringLiteral("ＭＳ ゴシック"),
     {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")},
     {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAゴシック")},
     QStringLiteral("IPAゴシック")},
    {"substitutes in their order",
     QStringLiteral("ＭＳ 明朝"),
     {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho")},
     {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")},
     QStringLiteral("IPAMincho")},
    {"spelt as installed",
     QStringLiteral("ＭＳ ゴシック"),
     {QStringLiteral("ipagothic")},
     {QStringLiteral("IPAGothic")},
     QStringLiteral("IPAGothic")},
    {"without its foundry",
     QStringLiteral("ＭＳ ゴシック"),
     {QStringLiteral("IPAGothic")},
     {QStringLiteral("IPAGothic [IPA]"), QStringLiteral("IPAGothic [other]")},
     QStringLiteral("IPAGothic")},
    {"a longer name is another family",
     QStringLiteral("ＭＳ ゴシック"),
     {QStringLiteral("IPAGothic")},
     {QStringLiteral("IPAGothic Extra"), QStringLiteral("IPAGothi")},
     std::nullopt},
    {"none installed",
     QStringLiteral("ＭＳ ゴシック"),
     {QStringLiteral("IPAGothic")},
     {QStringLiteral("DejaVu Sans")},
     std::nullopt},
    {"no substitutes", QStringLiteral("ＭＳ Ｐゴシック"), {}, {QStringLiteral("IPAPGothic")}, std::nullopt},
    {"an empty database", QStringLiteral("IPAGothic"), {QStringLiteral("IPAGothic")}, {}, std::nullopt},
};

class InstalledFamilyCases : public testing::TestWithParam<FamilyCase> {};

TEST_P(InstalledFamilyCases, FindsTheInstalledFamily) {
    const FamilyCase& c = GetParam();
    // The installed list is passed in, so these rows do not depend on the fonts of the machine.
    EXPECT_EQ(FindInstalledFamily(c.family, c.substitutes, c.installed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, InstalledFamilyCases, testing::ValuesIn(kFamilyCases),
                         [](const testing::TestParamInfo<FamilyCase>& info) {
                             // googletest takes only letters, digits and underscores here: "none
                             // installed" becomes "none_installed".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Against this system's fonts: the page faces come to the face that Qt's
// matching through the substitutions gives, whichever that is.
TEST(InstalledFamily, PageFacesKeepTheFaceOfTheSubstitutions) {
    // Has to come first, since QFont(face) below reaches its substitute only through these
    // substitutions.
    InstallJapaneseFontSubstitutions();
    for (const QString& face : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}) {
        const std::optional<QString> installed = FindInstalledFamily(face);
        if (!installed) continue; // no IPA font: the face stays as named
        EXPECT_TRUE(QFontDatabase::families().contains(*installed)) << installed->toStdString();
        // Compares the families Qt resolves, not the names asked for: one side requests the found
        // family directly, the other goes through the substitutions.
        EXPECT_EQ(QFontInfo(QFont(*installed)).family(), QFontInfo(QFont(face)).family()) << face.toStdString();
    }
}

TEST(InstalledFamily, UninstalledFamilyKeepsItsName) {
    const QString unknown = QStringLiteral("暦丸 No Such Face");
    // The search reports the miss; InstalledFamily turns the same miss into the requested name.
    EXPECT_EQ(FindInstalledFamily(unknown), std::nullopt);
    EXPECT_EQ(InstalledFamily(unknown), unknown);
}

} // namespace
