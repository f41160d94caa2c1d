// The per-user settings: names of the profile sections and values, their
// defaults, and the first run that writes the initial values.
#pragma once

#include "model/Mode.h"
#include "model/Settings.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

namespace profile_names {
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kWindowSize = "Window size";

// Section Settings.
inline constexpr const char* kJoutai = "joutai";
inline constexpr const char* kName = "name";
inline constexpr const char* kFile = "file";
inline constexpr const char* kPass = "pass";
inline constexpr const char* kTemae = "temae";
inline constexpr const char* kNenpiKind = "nenpi_kind";
inline constexpr const char* kNenpiGasorin = "nenpi_gasorin";
inline constexpr const char* kNenpiKeiyu = "nenpi_keiyu";
inline constexpr const char* kNenpiHaioku = "nenpi_haioku";
inline constexpr const char* kNenpiNedan = "nenpi_nedan";
inline constexpr const char* kNijuukidou = "nijuukidou";
inline constexpr const char* kCursor = "cursor";
inline constexpr const char* kSettei = "settei";
inline constexpr const char* kShukujitsu = "shukujitsu"; // 0 the law in force on each date, 1 the rules of 2000
inline constexpr const char* kBackup = "backup";         // 1 a save keeps a generation of what it replaces, 0 not
// Written at the first run only; nothing reads them.
inline constexpr const char* kKeiyu = "keiyu";
inline constexpr const char* kGasorin = "gasorin";
inline constexpr const char* kHaioku = "haioku";
inline constexpr const char* kNedan = "nedan";

// Section Window size.
inline constexpr const char* kRect = "Rect"; // "%04d %04d %04d %04d" of the normal rectangle
inline constexpr const char* kIcon = "icon"; // 1 when the window was minimised
inline constexpr const char* kMax = "max";   // 1 when the window was maximised
} // namespace profile_names

// The value each setting reads as when it is missing.
namespace profile_defaults {
inline constexpr int kJoutai = 0;
inline constexpr int kPass = 0;
inline constexpr int kTemae = 0;
inline constexpr int kNenpiKind = 1;
inline constexpr int kNenpiGasorin = 85;
inline constexpr int kNenpiKeiyu = 70;
inline constexpr int kNenpiHaioku = 95;
inline constexpr int kNenpiNedan = 85;
inline constexpr int kNijuukidou = 0;
inline constexpr int kCursor = 0;
inline constexpr int kSettei = 0;
inline constexpr int kShukujitsu = 0;
inline constexpr int kBackup = 1;
// joutai holds this only before the first run.
inline constexpr int kNeverRun = 123;
// What the start-up test takes for a missing nijuukidou: refuse a second start.
inline constexpr int kNijuukidouAtStart = 256;
} // namespace profile_defaults

// True while the settings were never written: joutai missing or 123.
bool IsFirstRun(CProfileStore& profile);

// Makes the profile look configured, so that no first run comes up: for a
// document that has nobody to welcome (see model/ScriptedDocument.h).
void SkipFirstRun(CProfileStore& profile);

// On the first run: asks for the user name (preset "誰か") and password in the
// welcome step and writes the initial settings. Returns whether it ran.
bool HandleFirstRun(CProfileStore& profile, CPrompt& prompt);

// nijuukidou as the start-up test reads it; nonzero refuses a second instance.
int ReadNoDoubleStart(CProfileStore& profile);

// The settings as the profile holds them, and the mode the window last showed.
CSettings ReadSettings(CProfileStore& profile);
Mode ReadStartMode(CProfileStore& profile);

// The confirmed sheet: every value written to the profile in the order the
// sheet has always written them, the password in its protected form, and
// copied into current (the document's settings); refPrice follows the
// comparison fuel (an unknown one keeps current's) and is written as
// nenpi_nedan; shukujitsu and backup come last. No setting is part of the
// document's file, so nothing marks it modified.
void ApplySheetSettings(CProfileStore& profile, CSettings& current, const CSettings& values);
