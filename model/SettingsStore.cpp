// Reading the settings into the document when it is constructed.
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"

void CVemoraDoc::ReadSettings() {
    using namespace profile_names;
    auto readInt = [&](const char* entry, int defaultValue) {
        return m_profile.GetProfileInt(kSettings, entry, defaultValue);
    };
    userName = m_profile.GetProfileString(kSettings, kName, CString());
    password = m_profile.GetProfileString(kSettings, kFile, CString());
    mode = readInt(kJoutai, 0);
    startPassword = readInt(kPass, 0);
    alwaysOnTop = readInt(kTemae, 0);
    refKind = readInt(kNenpiKind, 1);
    priceGasorin = readInt(kNenpiGasorin, 85);
    priceKeiyu = readInt(kNenpiKeiyu, 70);
    priceHaioku = readInt(kNenpiHaioku, 95);
    refPrice = readInt(kNenpiNedan, 85);
    noDoubleStart = readInt(kNijuukidou, 0);
    cursorShape = readInt(kCursor, 0);
    securityOn = readInt(kSettei, 0);
}
