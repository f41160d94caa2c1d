// What the POSIX and the Win32 implementations of platform/FileIO share: the
// texts of their errors, the names of temporary files and the size of a file
// as each system tells it. Private to platform/FileIO*.cpp.
#pragma once

#include "platform/FileIO.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// Temporary files of a target are named "." + its name (UTF-8) + "." + six
// letters or digits.
inline constexpr std::size_t kSuffixLength = 6;
std::string TemporaryPrefix(std::string stem);
std::string RandomSuffix();
bool IsTemporaryName(const std::string& name, const std::string& prefix);

// The bytes of a save on their way to its temporary file: gathered into
// blocks, so that a writer handing over many small pieces makes few calls
// into the system, and summed for the new file's stamp as they pass.
class CBlockWriter final : public CByteSink {
public:
    using Output = std::function<void(std::string_view)>;
    explicit CBlockWriter(Output output) : m_output(std::move(output)) {}

    void Write(std::string_view bytes) override;
    // Writes what is still held.
    void Finish();
    // The stamp of a file that holds every byte written.
    CFileStamp Stamp(const std::string& path) const { return {path, m_size, m_checksum.Value()}; }

private:
    static constexpr std::size_t kBlock = 256 * 1024;
    Output m_output;
    std::string m_block;
    std::uintmax_t m_size = 0;
    CFileChecksum m_checksum;
};

// The size of the file at path now, or nothing where the system cannot tell;
// each system's implementation has its own.
std::optional<std::uintmax_t> SizeOf(const std::string& path);

} // namespace fileio
