// The first run and the reading of the settings into the document.
#include "model/SettingsStore.h"

#include "settings/Credentials.h"

#include <utility>

// The mark of a profile that never ran is also passed as the default, so one comparison covers
// both a missing entry and a stored 123.
bool IsFirstRun(CProfileStore& profile) {
    using namespace profile_names;
    return profile.GetProfileInt(kSettings, kJoutai, profile_defaults::kNeverRun) == profile_defaults::kNeverRun;
}

// Writes joutai alone. The other entries stay missing and read as their defaults.
void SkipFirstRun(CProfileStore& profile) {
    profile.WriteProfileInt(profile_names::kSettings, profile_names::kJoutai, profile_defaults::kJoutai);
}

bool HandleFirstRun(CProfileStore& profile, CPrompt& prompt) {
    using namespace profile_names;
    // A configured profile is left untouched, so this can be called at every start.
    if (!IsFirstRun(profile)) return false;

    static const CString someone = SystemText("誰か");
    CString userName = someone;
    CString password;
    // No result is looked at: whatever the two strings hold afterwards is stored, which is the
    // preset name and an empty password if the step changes neither.
    prompt.Welcome(userName, password);

    profile.WriteProfileString(kSettings, kName, userName);
    profile.WriteProfileString(kSettings, kFile, settings::ProtectPassword(password));
    // Written in this fixed order, the one the settings' readers are tested against.
    static constexpr std::pair<const char*, int> kInitialValues[] = {
        {kJoutai, 0},       {kPass, 0},        {kTemae, 0},      {kKeiyu, 70},        {kGasorin, 85},
        {kHaioku, 95},      {kNedan, 85},      {kNenpiKind, 1},  {kNenpiGasorin, 85}, {kNenpiKeiyu, 70},
        {kNenpiHaioku, 95}, {kNenpiNedan, 85}, {kNijuukidou, 0}, {kCursor, 0},        {kSettei, 0},
    };
    // joutai comes first in the table, so its 0 ends the first-run state only after the name and
    // password are written. shukujitsu and backup are not in the table and read as their defaults,
    // 0 and 1, until a sheet is confirmed.
    for (const auto& [entry, value] : kInitialValues) profile.WriteProfileInt(kSettings, entry, value);
    return true;
}

// A missing entry reads as 256 here but as 0 in ReadSettings, so the start-up test can refuse a
// second instance while the settings show the option off. Once the first run has written 0, both
// agree.
int ReadNoDoubleStart(CProfileStore& profile) {
    using namespace profile_names;
    return profile.GetProfileInt(kSettings, kNijuukidou, profile_defaults::kNijuukidouAtStart);
}

// Values are taken as they are, without range checks; their users stay safe.
CSettings ReadSettings(CProfileStore& profile) {
    using namespace profile_names;
    namespace def = profile_defaults;
    auto readInt = [&](const char* entry, int defaultValue) {
        return profile.GetProfileInt(kSettings, entry, defaultValue);
    };
    CSettings s;
    s.userName = profile.GetProfileString(kSettings, kName, CString());
    // Kept in the stored form, not turned back into plain text. ApplySheetSettings passes it
    // through UpgradeStoredPassword when the sheet is confirmed.
    s.password = profile.GetProfileString(kSettings, kFile, CString());
    s.startPassword = readInt(kPass, def::kPass);
    s.alwaysOnTop = readInt(kTemae, def::kTemae);
    s.refKind = readInt(kNenpiKind, def::kNenpiKind);
    s.priceGasorin = readInt(kNenpiGasorin, def::kNenpiGasorin);
    s.priceKeiyu = readInt(kNenpiKeiyu, def::kNenpiKeiyu);
    s.priceHaioku = readInt(kNenpiHaioku, def::kNenpiHaioku);
    s.refPrice = readInt(kNenpiNedan, def::kNenpiNedan);
    s.noDoubleStart = readInt(kNijuukidou, def::kNijuukidou);
    s.cursorShape = readInt(kCursor, def::kCursor);
    s.securityOn = readInt(kSettei, def::kSettei);
    s.shukujitsu = readInt(kShukujitsu, def::kShukujitsu);
    s.backup = readInt(kBackup, def::kBackup);
    return s;
}

// Call it after HandleFirstRun: before that, a stored 123 would come back as the mode.
Mode ReadStartMode(CProfileStore& profile) {
    // Kept as read, also a number that names no page: such a mode shows none.
    return static_cast<Mode>(
        profile.GetProfileInt(profile_names::kSettings, profile_names::kJoutai, profile_defaults::kJoutai));
}

namespace {

// The average price of the comparison fuel; unchanged for an unknown fuel.
int ReferencePrice(const CSettings& values, int unchanged) {
    // With refKind 2 and priceHaioku 95 the result is 95. With refKind 7 the caller's previous
    // price comes back.
    switch (values.refKind) {
    case 0: return values.priceKeiyu;
    case 1: return values.priceGasorin;
    case 2: return values.priceHaioku;
    default: return unchanged;
    }
}

} // namespace

void ApplySheetSettings(CProfileStore& profile, CSettings& current, const CSettings& values) {
    using namespace profile_names;
    // Two fields are derived, so the work is done on a copy. current has to keep its old refPrice
    // until the new one is worked out.
    CSettings applied = values;
    applied.password = settings::UpgradeStoredPassword(values.password);
    // The refPrice in values is ignored, so the price kept always follows refKind and the three
    // fuel prices.
    applied.refPrice = ReferencePrice(values, current.refPrice);
    profile.WriteProfileString(kSettings, kName, applied.userName);
    profile.WriteProfileInt(kSettings, kPass, applied.startPassword);
    profile.WriteProfileInt(kSettings, kTemae, applied.alwaysOnTop);
    profile.WriteProfileString(kSettings, kFile, applied.password);
    const std::pair<const char*, int> ints[] = {
        {kNijuukidou, applied.noDoubleStart}, {kCursor, applied.cursorShape},        {kSettei, applied.securityOn},
        {kNenpiKind, applied.refKind},        {kNenpiGasorin, applied.priceGasorin}, {kNenpiKeiyu, applied.priceKeiyu},
        {kNenpiHaioku, applied.priceHaioku},  {kNenpiNedan, applied.refPrice},       {kShukujitsu, applied.shukujitsu},
    };
    for (const auto& [entry, value] : ints) profile.WriteProfileInt(kSettings, entry, value);
    profile.WriteProfileInt(kSettings, kBackup, applied.backup); // after all that came before it
    // Assigned after the last write, so an exception on the way would leave the document's
    // settings as they were.
    current = applied;
}
