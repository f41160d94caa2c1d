// The first run and the reading of the settings into the document.
#include "model/SettingsStore.h"

#include "model/VemoraDoc.h"
#include "settings/Credentials.h"

#include <utility>

bool IsFirstRun(CProfileStore& profile) {
    using namespace profile_names;
    return profile.GetProfileInt(kSettings, kJoutai, profile_defaults::kNeverRun) == profile_defaults::kNeverRun;
}

void SkipFirstRun(CProfileStore& profile) {
    profile.WriteProfileInt(profile_names::kSettings, profile_names::kJoutai, profile_defaults::kJoutai);
}

bool HandleFirstRun(CProfileStore& profile, CPrompt& prompt) {
    using namespace profile_names;
    if (!IsFirstRun(profile)) return false;

    static const CString someone = SystemText("誰か");
    CString userName = someone;
    CString password;
    prompt.Welcome(userName, password);

    profile.WriteProfileString(kSettings, kName, userName);
    profile.WriteProfileString(kSettings, kFile, settings::ProtectPassword(password));
    // Written in this fixed order, the one the settings' readers are tested against.
    static constexpr std::pair<const char*, int> kInitialValues[] = {
        {kJoutai, 0},       {kPass, 0},        {kTemae, 0},      {kKeiyu, 70},        {kGasorin, 85},
        {kHaioku, 95},      {kNedan, 85},      {kNenpiKind, 1},  {kNenpiGasorin, 85}, {kNenpiKeiyu, 70},
        {kNenpiHaioku, 95}, {kNenpiNedan, 85}, {kNijuukidou, 0}, {kCursor, 0},        {kSettei, 0},
    };
    for (const auto& [entry, value] : kInitialValues) profile.WriteProfileInt(kSettings, entry, value);
    return true;
}

int ReadNoDoubleStart(CProfileStore& profile) {
    using namespace profile_names;
    return profile.GetProfileInt(kSettings, kNijuukidou, profile_defaults::kNijuukidouAtStart);
}

// Values are taken as they are, without range checks; their users stay safe.
void CVemoraDoc::ReadSettings() {
    using namespace profile_names;
    namespace def = profile_defaults;
    auto readInt = [&](const char* entry, int defaultValue) {
        return m_profile.GetProfileInt(kSettings, entry, defaultValue);
    };
    userName = m_profile.GetProfileString(kSettings, kName, CString());
    password = m_profile.GetProfileString(kSettings, kFile, CString());
    // Kept as read, also a number that names no page: such a mode shows none.
    mode = static_cast<Mode>(readInt(kJoutai, def::kJoutai));
    startPassword = readInt(kPass, def::kPass);
    alwaysOnTop = readInt(kTemae, def::kTemae);
    refKind = readInt(kNenpiKind, def::kNenpiKind);
    priceGasorin = readInt(kNenpiGasorin, def::kNenpiGasorin);
    priceKeiyu = readInt(kNenpiKeiyu, def::kNenpiKeiyu);
    priceHaioku = readInt(kNenpiHaioku, def::kNenpiHaioku);
    refPrice = readInt(kNenpiNedan, def::kNenpiNedan);
    noDoubleStart = readInt(kNijuukidou, def::kNijuukidou);
    cursorShape = readInt(kCursor, def::kCursor);
    securityOn = readInt(kSettei, def::kSettei);
    shukujitsu = readInt(kShukujitsu, def::kShukujitsu);
}

CSheetSettings SheetSettingsOf(const CVemoraDoc& doc) {
    return {doc.userName,   doc.startPassword, doc.alwaysOnTop,  doc.password,   doc.noDoubleStart, doc.cursorShape,
            doc.securityOn, doc.refKind,       doc.priceGasorin, doc.priceKeiyu, doc.priceHaioku,   doc.shukujitsu};
}

namespace {

// The average price of the comparison fuel; unchanged for an unknown fuel.
int ReferencePrice(const CSheetSettings& values, int unchanged) {
    switch (values.refKind) {
    case 0: return values.priceKeiyu;
    case 1: return values.priceGasorin;
    case 2: return values.priceHaioku;
    default: return unchanged;
    }
}

} // namespace

void ApplySheetSettings(CVemoraDoc& doc, const CSheetSettings& values) {
    using namespace profile_names;
    CProfileStore& profile = doc.profile();
    const CString password = settings::UpgradeStoredPassword(values.password);
    profile.WriteProfileString(kSettings, kName, values.userName);
    profile.WriteProfileInt(kSettings, kPass, values.startPassword);
    profile.WriteProfileInt(kSettings, kTemae, values.alwaysOnTop);
    profile.WriteProfileString(kSettings, kFile, password);
    const std::pair<const char*, int> ints[] = {
        {kNijuukidou, values.noDoubleStart}, {kCursor, values.cursorShape},        {kSettei, values.securityOn},
        {kNenpiKind, values.refKind},        {kNenpiGasorin, values.priceGasorin}, {kNenpiKeiyu, values.priceKeiyu},
        {kNenpiHaioku, values.priceHaioku},
    };
    for (const auto& [entry, value] : ints) profile.WriteProfileInt(kSettings, entry, value);

    doc.userName = values.userName;
    doc.startPassword = values.startPassword;
    doc.alwaysOnTop = values.alwaysOnTop;
    doc.password = password;
    doc.noDoubleStart = values.noDoubleStart;
    doc.cursorShape = values.cursorShape;
    doc.securityOn = values.securityOn;
    doc.priceGasorin = values.priceGasorin;
    doc.priceKeiyu = values.priceKeiyu;
    doc.priceHaioku = values.priceHaioku;
    doc.refKind = values.refKind;
    doc.refPrice = ReferencePrice(values, doc.refPrice);
    profile.WriteProfileInt(kSettings, kNenpiNedan, doc.refPrice);

    doc.shukujitsu = values.shukujitsu;
    profile.WriteProfileInt(kSettings, kShukujitsu, values.shukujitsu);
}
