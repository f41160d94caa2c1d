// What the POSIX and the Win32 implementations of platform/FileIO share: the
// texts of their errors, the names of temporary files and the size of a file
// as each system tells it. Private to platform/FileIO*.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

// What could not be done, as the messages say it.
inline constexpr const char* kOpening = "開くことが";
inline constexpr const char* kReading = "読み込むことが";
inline constexpr const char* kSaving = "保存";
inline constexpr const char* kMaking = "作成";            // a folder
inline constexpr const char* kListing = "読み込むことが"; // a folder
// Reasons of the program's own, beside those of the system's errors.
inline constexpr const char* kNotRegular = "通常のファイルではありません";
inline constexpr const char* kNoMemory = "メモリが足りません";

// The reason a POSIX error number gives, in Japanese.
std::string Reason(int error);
// The reason for a file above kMaxFileBytes.
std::string TooLarge();
std::string Message(const std::string& what, const std::string& path, const std::string& reason);
[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& reason);
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error);
// The same for a folder.
[[noreturn]] void FailFolder(const std::string& what, const std::string& path, const std::string& reason);

// The checksum of bytes held whole, as CFileChecksum sums them piece by piece.
uint64_t Checksum(std::string_view bytes);

// Temporary files of a target are named "." + its name (UTF-8) + "." + six
// letters or digits.
inline constexpr std::size_t kSuffixLength = 6;
std::string TemporaryPrefix(std::string stem);
std::string RandomSuffix();
bool IsTemporaryName(const std::string& name, const std::string& prefix);

// The size of the file at path now, or nothing where the system cannot tell;
// each system's implementation has its own.
std::optional<std::uintmax_t> SizeOf(const std::string& path);

} // namespace fileio
