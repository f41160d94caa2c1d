// The first run and the reading of the settings into the document.
#include "model/SettingsStore.h"

#include "model/VemoraDoc.h"
#include "settings/Credentials.h"

#include <utility>

bool IsFirstRun(CProfileStore& profile) {
    using namespace profile_names;
    return profile.GetProfileInt(kSettings, kJoutai, profile_defaults::kNeverRun) == profile_defaults::kNeverRun;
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
    // The order of these writes is the order the first run has always used.
    static constexpr std::pair<const char*, int> kInitialValues[] = {
        {kJoutai, 0},        {kPass, 0},          {kTemae, 0},         {kKeiyu, 70},
        {kGasorin, 85},      {kHaioku, 95},       {kNedan, 85},        {kNenpiKind, 1},
        {kNenpiGasorin, 85}, {kNenpiKeiyu, 70},   {kNenpiHaioku, 95},  {kNenpiNedan, 85},
        {kNijuukidou, 0},    {kCursor, 0},        {kSettei, 0},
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
    mode = readInt(kJoutai, def::kJoutai);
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
}
