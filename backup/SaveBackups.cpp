/*
 * Decides before a save whether the file about to be replaced needs a copy, and has the store keep
 * it and then prune. Both forms of BeforeSave end in the one that takes a function, and failures
 * become a message there instead of an exception. m_failing carries over from save to save, so
 * that a run of failures is told once.
 */
#include "backup/SaveBackups.h"

#include "platform/FileIO.h"

#include <filesystem>
#include <utility>

namespace backup {
namespace {

namespace fs = std::filesystem;

// Whether there is a file whose bytes a save would replace. A file that
// cannot be looked at counts as one, so that its backup says why it failed.
bool IsReplacedFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(std::u8string(path.begin(), path.end())), error);
    // Asked before error is looked at, since a missing file may set error too, and a first save
    // has nothing to keep.
    if (status.type() == fs::file_type::not_found) return false;
    return error || status.type() == fs::file_type::regular;
}

} // namespace

void CSaveBackups::SetRoot(std::string root) { m_store = CBackupStore(std::move(root)); }

std::optional<std::string> CSaveBackups::BeforeSave(const std::string& documentPath, std::string_view image,
                                                    Seconds now) noexcept {
    return BeforeSave(
        documentPath,
        [image] {
            // Runs inside the call below, while the bytes image refers to are still held.
            CFileChecksum checksum;
            checksum.Add(image);
            return CFileStamp{{}, image.size(), checksum.Value()};
        },
        now);
}

std::optional<std::string> CSaveBackups::BeforeSave(const std::string& documentPath,
                                                    const std::function<CFileStamp()>& replacement,
                                                    Seconds now) noexcept {
    if (root().empty()) return std::nullopt;
    try {
        if (!IsReplacedFile(documentPath)) return std::nullopt;
        const CFileContents old = ReadFileWithStamp(documentPath);
        const CFileStamp replacing = replacement();
        // Size and checksum decide alone; the stamp's first member is left empty by the form
        // above.
        if (old.stamp.size == replacing.size && old.stamp.checksum == replacing.checksum) return std::nullopt;
        // Keep comes first: if it throws, Prune is skipped and the older copies stay.
        m_store.Keep(documentPath, old.bytes, now);
        m_store.Prune(documentPath, now, LocalUtcOffset(now));
        // Reached only after a copy was made; a save that needed none leaves the flag as it was.
        m_failing = false;
        return std::nullopt;
    } catch (const std::exception& e) {
        // exchange returns the former value: false at the first failure, which goes on to the
        // message, and true at the next, which stays silent.
        if (std::exchange(m_failing, true)) return std::nullopt;
        // Building the text can throw as well, and an exception leaving a noexcept function would
        // end the program.
        try {
            return "バックアップをフォルダ \"" + m_store.FolderOf(documentPath) +
                   "\" に作成できません（保存は続けます）: " + e.what();
        } catch (...) {
            return std::nullopt; // no memory left even for the message
        }
    }
}

} // namespace backup
