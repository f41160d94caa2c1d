// Whole-file reading and safe writing. A write goes to a temporary file in the
// target's folder, is flushed to disk and renamed over the target, so a failed
// or interrupted write never leaves a damaged file in place of the old one,
// nor a temporary file beside it. Beside them, the few folder calls of the
// folders the program keeps files of its own in.
#pragma once

#include "platform/ByteSink.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CFileException : public std::runtime_error {
public:
    // message: a Japanese text (UTF-8) that names the file and says what is wrong.
    using std::runtime_error::runtime_error;
};

// The largest file that is read. A document comes nowhere near it; a larger
// file is refused before any of it is read, rather than filling the memory.
inline constexpr std::uintmax_t kMaxFileBytes = 64u * 1024 * 1024;

// What the file at path held when the program last read or wrote it, to tell
// whether another program has changed it since. The modification time is not
// part of it: a file touched but holding the same bytes loses nothing when it
// is overwritten, and copying tools can keep a time while changing the bytes.
struct CFileStamp {
    std::string path;
    std::uintmax_t size = 0;
    uint64_t checksum = 0; // of all its bytes
    friend bool operator==(const CFileStamp&, const CFileStamp&) = default;
};

// The sum over a file's bytes that its stamp holds, taken piece by piece.
class CFileChecksum {
public:
    void Add(std::string_view bytes);
    uint64_t Value() const;

private:
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87u;
    static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Fu;
    static constexpr std::size_t kBlock = 32; // four lanes of eight bytes
    static uint64_t Mix(uint64_t lane, uint64_t word);
    void AddBlock(const char* block);

    uint64_t m_lanes[4] = {kPrime1, kPrime2, ~kPrime1, ~kPrime2};
    std::uintmax_t m_size = 0;
    char m_partial[kBlock] = {}; // the start of a block not complete yet
};

// A file read piece by piece, for a reader that must not hold all of it
// beside what it makes of it. Opening makes the checks ReadFileWithStamp
// makes and throws the same errors; so does reading.
class CFileReader {
public:
    explicit CFileReader(const std::string& path);
    ~CFileReader();
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    // Up to room bytes at to; 0 at the end of the file. A file that grows
    // while it is read is read on, but never beyond kMaxFileBytes.
    std::size_t Read(char* to, std::size_t room);
    // The size the file had when it was opened.
    std::uintmax_t OpenedSize() const { return m_openedSize; }
    // What has been read: the file's stamp once Read returned 0. Moved out
    // without allocating, so a load can take it after it committed; nothing
    // is read after it.
    CFileStamp TakeStamp();

private:
    CFileStamp m_stamp;     // its path at once, the rest when it is taken
    std::intptr_t m_handle; // the descriptor or handle of the open file
    std::uintmax_t m_openedSize = 0;
    CFileChecksum m_checksum;
};

struct CFileContents {
    std::string bytes;
    CFileStamp stamp;
};

// The whole content of the file at path (UTF-8) with its stamp. Throws
// CFileException for a file that is missing, not a regular file, larger than
// kMaxFileBytes or too large for the memory left.
CFileContents ReadFileWithStamp(const std::string& path);
std::string ReadWholeFile(const std::string& path);

// True when the file no longer holds what stamp describes. A file that is
// gone or cannot be read counts as unchanged: nothing of it can be lost, and
// a save will say why it cannot write there.
bool ChangedSince(const CFileStamp& stamp);

// Replaces the file at path by bytes atomically and returns the stamp of the
// new file; throws CFileException and leaves any existing file untouched on
// failure. Refused: a file the user may not write to (although the rename
// alone could replace it), and a target that is not a regular file (a folder,
// a pipe, a device). A symbolic link is written through, to the file it
// points to, even one that does not exist yet. Temporary files that earlier
// saves of the same target left behind when they were killed are removed.
// On Windows the replaced file passes its attributes and access rights on to
// the new one, a file that another program holds open without sharing it is
// refused, and so is a link that points nowhere.
// A file that did not exist gets what the user's file-creation mask allows,
// or with ownerOnly read and write for its user alone (0600; on Windows the
// rights of its folder).
enum class NewFileAccess { usual, ownerOnly };
CFileStamp WriteFileAtomically(const std::string& path, std::string_view bytes,
                               NewFileAccess access = NewFileAccess::usual);

// What a streamed save writes: it hands the sink the file's bytes in order.
using CFileContentWriter = std::function<void(CByteSink&)>;

// WriteFileAtomically with the bytes made while they are written: write hands
// them to the sink as it makes them, and they go to the temporary file in
// blocks, so the new file is never held whole in memory. The same checks, the
// same replacement, the same stamp. Should write throw, the save ends there as
// a failed write does (the old file whole, no temporary file left) and the
// exception goes on to the caller.
CFileStamp WriteFileAtomically(const std::string& path, const CFileContentWriter& write,
                               NewFileAccess access = NewFileAccess::usual);

// The errors of a file that could not be read or saved for want of memory.
CFileException OutOfMemoryReading(const std::string& path);
CFileException OutOfMemorySaving(const std::string& path);

// --- folders ---

// Makes the folder at path with every missing folder above it. The folders
// made, and the folder itself, are its user's alone (0700; on Windows they
// take the rights of the folder they are made in, the user's own under the
// user's profile). Throws CFileException naming the folder that could not be
// made or is not a folder.
void MakePrivateFolder(const std::string& path);

struct CFolderFile {
    std::string name; // UTF-8, without the folder
    std::uintmax_t size = 0;
};
// The regular files in the folder (not links, not folders), in no particular
// order; none when the folder does not exist. Throws CFileException when it
// cannot be read.
std::vector<CFolderFile> FilesIn(const std::string& folder);

// Removes the file; false when it could not be removed.
bool RemoveFile(const std::string& path);

// The folder of the user's own data: $XDG_DATA_HOME, or ~/.local/share when
// that is unset or not absolute; on Windows the local application-data
// folder. Empty when the system names none.
std::string UserDataFolder();
