// Names of the profile sections and values the program reads and writes.
#pragma once

namespace profile_names {
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kWindowSize = "Window size";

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
} // namespace profile_names
