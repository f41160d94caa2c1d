// The first run inside the document's construction, and the reading of the
// settings into the document fields.
#include "tests/Sjis.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/Profile.h"
#include "platform/ScriptedPrompt.h"
#include "settings/Credentials.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace profile_names;

int IntAt(const CMemoryProfileStore& p, const char* entry) { return std::get<int>(p.values().at({kSettings, entry})); }

CString StringAt(const CMemoryProfileStore& p, const char* entry) {
    return std::get<CString>(p.values().at({kSettings, entry}));
}

TEST(FirstRun, EmptyProfileAsksOnceWithSomeoneAndWritesInitialValuesInOrder) {
    CMemoryProfileStore profile;
    CScriptedPrompt prompt;
    prompt.welcomeAnswers.push_back({Sjis("山田"), CString("secret")});
    CVemoraDoc doc(profile, prompt);

    EXPECT_EQ(prompt.asked, std::vector<std::string>{"welcome:誰か"});

    const std::vector<std::pair<const char*, int>> ints = {
        {kJoutai, 0},       {kPass, 0},        {kTemae, 0},      {kKeiyu, 70},        {kGasorin, 85},
        {kHaioku, 95},      {kNedan, 85},      {kNenpiKind, 1},  {kNenpiGasorin, 85}, {kNenpiKeiyu, 70},
        {kNenpiHaioku, 95}, {kNenpiNedan, 85}, {kNijuukidou, 0}, {kCursor, 0},        {kSettei, 0},
    };
    std::vector<CMemoryProfileStore::Key> order = {{kSettings, kName}, {kSettings, kFile}};
    for (const auto& [entry, value] : ints) {
        order.emplace_back(kSettings, entry);
        EXPECT_EQ(IntAt(profile, entry), value) << entry;
    }
    EXPECT_EQ(profile.writes(), order);

    EXPECT_EQ(StringAt(profile, kName), Sjis("山田"));
    const CString stored = StringAt(profile, kFile);
    EXPECT_NE(stored, CString("secret"));
    EXPECT_TRUE(settings::CheckPassword(CString("secret"), stored));

    // The document reads what was just written.
    EXPECT_EQ(doc.settings.userName, Sjis("山田"));
    EXPECT_EQ(doc.settings.password, stored);
    EXPECT_EQ(doc.view.mode, Mode::schedule);
    EXPECT_EQ(doc.settings.refKind, 1);
    EXPECT_EQ(doc.settings.priceGasorin, 85);
    EXPECT_EQ(doc.settings.priceKeiyu, 70);
    EXPECT_EQ(doc.settings.priceHaioku, 95);
    EXPECT_EQ(doc.settings.refPrice, 85);
}

TEST(FirstRun, EmptyPasswordIsStoredProtectedAndAcceptsOnlyAnEmptyEntry) {
    CMemoryProfileStore profile;
    CScriptedPrompt prompt; // the welcome step answers with its preset name and no password
    CVemoraDoc doc(profile, prompt);
    EXPECT_EQ(doc.settings.userName, Sjis("誰か"));
    EXPECT_TRUE(settings::IsProtected(doc.settings.password));
    EXPECT_TRUE(settings::CheckPassword(CString(), doc.settings.password));
    EXPECT_FALSE(settings::CheckPassword(CString(" "), doc.settings.password));
}

TEST(FirstRun, SecondConstructionAsksNothingAndWritesNothing) {
    CMemoryProfileStore profile;
    CScriptedPrompt first;
    { CVemoraDoc doc(profile, first); }
    const auto writes = profile.writes().size();

    CScriptedPrompt second;
    CVemoraDoc doc(profile, second);
    EXPECT_TRUE(second.asked.empty());
    EXPECT_EQ(profile.writes().size(), writes);
}

TEST(FirstRun, JoutaiDecidesWhetherTheSettingsExist) {
    struct Case {
        std::optional<int> joutai;
        bool firstRun;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{123, true}, Case{0, false}, Case{3, false}, Case{-123, false},
                         Case{124, false}}) {
        CMemoryProfileStore profile;
        if (c.joutai) profile.WriteProfileInt(kSettings, kJoutai, *c.joutai);
        CScriptedPrompt prompt;
        CVemoraDoc doc(profile, prompt);
        EXPECT_EQ(!prompt.asked.empty(), c.firstRun) << (c.joutai ? *c.joutai : -1);
        EXPECT_EQ(ModeNumber(doc.view.mode), c.firstRun ? 0 : *c.joutai);
    }
}

TEST(FirstRun, ConfiguredProfileWithOtherValuesMissingReadsTheDefaults) {
    CMemoryProfileStore profile;
    profile.WriteProfileInt(kSettings, kJoutai, 2);
    CScriptedPrompt prompt;
    CVemoraDoc doc(profile, prompt);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(doc.view.mode, Mode::timetable);
    EXPECT_EQ(doc.settings.userName, CString());
    EXPECT_EQ(doc.settings.password, CString());
    EXPECT_EQ(doc.settings.startPassword, 0);
    EXPECT_EQ(doc.settings.alwaysOnTop, 0);
    EXPECT_EQ(doc.settings.refKind, 1);
    EXPECT_EQ(doc.settings.priceGasorin, 85);
    EXPECT_EQ(doc.settings.priceKeiyu, 70);
    EXPECT_EQ(doc.settings.priceHaioku, 95);
    EXPECT_EQ(doc.settings.refPrice, 85);
    EXPECT_EQ(doc.settings.cursorShape, 0);
    EXPECT_EQ(doc.settings.securityOn, 0);
}

TEST(FirstRun, MissingNijuukidouIsZeroForTheDocumentAnd256ForTheStartUpTest) {
    CMemoryProfileStore profile;
    profile.WriteProfileInt(kSettings, kJoutai, 0);
    CScriptedPrompt prompt;
    CVemoraDoc doc(profile, prompt);
    EXPECT_EQ(doc.settings.noDoubleStart, 0);
    EXPECT_EQ(ReadNoDoubleStart(profile), 256);

    profile.WriteProfileInt(kSettings, kNijuukidou, 0);
    EXPECT_EQ(ReadNoDoubleStart(profile), 0);
}

TEST(FirstRun, OutOfRangeValuesAreTakenAsTheyAre) {
    CMemoryProfileStore profile;
    profile.WriteProfileInt(kSettings, kJoutai, 7);
    profile.WriteProfileInt(kSettings, kNenpiGasorin, -85);
    profile.WriteProfileInt(kSettings, kNenpiKind, 9);
    profile.WriteProfileInt(kSettings, kCursor, 3);
    profile.WriteProfileInt(kSettings, kPass, 2);
    CScriptedPrompt prompt;
    CVemoraDoc doc(profile, prompt);
    EXPECT_EQ(ModeNumber(doc.view.mode), 7);
    EXPECT_EQ(doc.settings.priceGasorin, -85);
    EXPECT_EQ(doc.settings.refKind, 9);
    EXPECT_EQ(doc.settings.cursorShape, 3);
    EXPECT_EQ(doc.settings.startPassword, 2);
}

} // namespace
