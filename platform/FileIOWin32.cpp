// Reading and saving files through the Win32 calls, with wide-character paths.
#include "platform/FileIO.h"

#include "platform/FileIOShared.h"
#include "platform/FileSystemCalls.h"

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <utility>

namespace fs = std::filesystem;
using namespace fileio;

const CFileSystemCalls& SystemFileCalls() {
    static const CFileSystemCalls calls{
        [](const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
            return ::CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
        },
        [](HANDLE file, void* buffer, DWORD count, DWORD* done) {
            return ::ReadFile(file, buffer, count, done, nullptr);
        },
        [](HANDLE file, const void* buffer, DWORD count, DWORD* done) {
            return ::WriteFile(file, buffer, count, done, nullptr);
        },
        [](HANDLE file) { return ::GetFileType(file); },
        [](HANDLE file, BY_HANDLE_FILE_INFORMATION* information) {
            return ::GetFileInformationByHandle(file, information);
        },
        [](const wchar_t* path) { return ::GetFileAttributesW(path); },
        [](HANDLE file, wchar_t* buffer, DWORD size) {
            return ::GetFinalPathNameByHandleW(file, buffer, size, FILE_NAME_NORMALIZED);
        },
        [](HANDLE file) { return ::FlushFileBuffers(file); },
        [](const wchar_t* replaced, const wchar_t* replacement, DWORD flags) {
            return ::ReplaceFileW(replaced, replacement, nullptr, flags, nullptr, nullptr);
        },
        [](const wchar_t* from, const wchar_t* to, DWORD flags) { return ::MoveFileExW(from, to, flags); },
        [](const wchar_t* path) { return ::DeleteFileW(path); },
        [](const wchar_t* pattern, WIN32_FIND_DATAW* found) { return ::FindFirstFileW(pattern, found); },
        [](HANDLE search, WIN32_FIND_DATAW* found) { return ::FindNextFileW(search, found); },
        [](HANDLE search) { return ::FindClose(search); },
        [](HANDLE file) { return ::CloseHandle(file); },
    };
    return calls;
}

namespace {

constexpr const char* kInUse = "ほかのプログラムが使用中です";
constexpr const char* kBadName = "ファイル名に使えない文字があります";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The errno whose text the Linux side gives for the same fault, or 0.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return ENAMETOOLONG;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE: return EIO;
    default: return 0;
    }
}

std::string Utf8Of(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(n, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The system's own text of an error the program has none of its own for.
std::string SystemText(DWORD error) {
    wchar_t text[512];
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                               static_cast<DWORD>(std::size(text)), nullptr);
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' ')) --n;
    return n ? Utf8Of(std::wstring_view(text, n)) : "エラー " + std::to_string(error);
}

std::string ReasonOf(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return kInUse;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION: return kBadName;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return kNoMemory;
    default: break;
    }
    const int same = ErrnoOf(error);
    return same ? Reason(same) : SystemText(error);
}

[[noreturn]] void FailWith(const std::string& what, const std::string& path, DWORD error) {
    Fail(what, path, ReasonOf(error));
}

// path (UTF-8) as the wide-character calls take it; nothing for bytes that
// are not UTF-8.
std::optional<fs::path> Widened(std::string_view path) {
    if (path.empty()) return fs::path();
    const int size = static_cast<int>(path.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), n);
    return fs::path(std::move(wide));
}

fs::path SystemPath(const std::string& what, const std::string& path) {
    std::optional<fs::path> wide = Widened(path);
    if (!wide) Fail(what, path, kBadName);
    return *std::move(wide);
}

// A file handle, closed when it goes.
class CHandle {
public:
    explicit CHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle) {
        Close();
        m_handle = handle;
    }
    void Close() {
        if (valid()) FileCalls().closeHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
    // Hands the handle over to the caller.
    HANDLE Release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

private:
    HANDLE m_handle;
};

// Opens path while other programs may go on using it, even write to it.
CHandle OpenShared(const fs::path& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return CHandle(FileCalls().createFile(path.c_str(), access, kShareAll, OPEN_EXISTING, flags));
}

std::uintmax_t SizeIn(const BY_HANDLE_FILE_INFORMATION& information) {
    return static_cast<std::uintmax_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
}

// Reads and writes of at most this size keep their counts within a DWORD.
constexpr std::size_t kMaxChunk = 1u << 30;

} // namespace

std::optional<std::uintmax_t> fileio::SizeOf(const std::string& path) {
    try {
        const std::optional<fs::path> file = Widened(path);
        if (!file) return std::nullopt;
        const CHandle handle = OpenShared(*file, FILE_READ_ATTRIBUTES);
        BY_HANDLE_FILE_INFORMATION information{};
        if (!handle.valid() || !FileCalls().getFileInformation(handle.get(), &information)) return std::nullopt;
        return SizeIn(information);
    } catch (const std::bad_alloc&) {
        return std::nullopt; // as a file that cannot be read
    }
}

CFileReader::CFileReader(const std::string& path) : m_stamp{path} {
    const fs::path file = SystemPath(kOpening, path);
    const DWORD attributes = FileCalls().getFileAttributes(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) FailWith(kOpening, path, ::GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) Fail(kOpening, path, EISDIR); // it cannot be opened as a file
    CHandle handle = OpenShared(file, GENERIC_READ);
    if (!handle.valid()) FailWith(kOpening, path, ::GetLastError());
    // A device or a pipe could be read without end or block the program.
    if (FileCalls().getFileType(handle.get()) != FILE_TYPE_DISK) Fail(kOpening, path, kNotRegular);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!FileCalls().getFileInformation(handle.get(), &information)) FailWith(kOpening, path, ::GetLastError());
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Fail(kOpening, path, EISDIR);
    if (SizeIn(information) > kMaxFileBytes) Fail(kOpening, path, TooLarge());
    m_openedSize = SizeIn(information);
    m_handle = reinterpret_cast<std::intptr_t>(handle.Release());
}

CFileReader::~CFileReader() { FileCalls().closeHandle(reinterpret_cast<HANDLE>(m_handle)); }

std::size_t CFileReader::Read(char* to, std::size_t room) {
    DWORD n = 0;
    if (!FileCalls().readFile(reinterpret_cast<HANDLE>(m_handle), to, static_cast<DWORD>(std::min(room, kMaxChunk)),
                              &n))
        FailWith(kReading, m_stamp.path, ::GetLastError());
    if (m_stamp.size + n > kMaxFileBytes) Fail(kOpening, m_stamp.path, TooLarge());
    m_stamp.size += n;
    m_checksum.Add(std::string_view(to, n));
    return n;
}

namespace {

// The file a save replaces: path itself or, for a symbolic link, the file the
// link finally points to.
struct CSaveTarget {
    fs::path path;
    DWORD attributes = INVALID_FILE_ATTRIBUTES; // INVALID_FILE_ATTRIBUTES: there is no such file yet
    bool exists() const { return attributes != INVALID_FILE_ATTRIBUTES; }
};

// The full path of the file that link finally points to. A link that points
// nowhere fails: where it would lead cannot be learnt without following it.
fs::path LinkedFile(const fs::path& link, const std::string& path) {
    const CHandle handle = OpenShared(link, 0, FILE_FLAG_BACKUP_SEMANTICS); // a folder too, to name it
    if (!handle.valid()) FailWith(kSaving, path, ::GetLastError());
    std::wstring linked(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = FileCalls().getFinalPathName(handle.get(), linked.data(), static_cast<DWORD>(linked.size()));
        if (n == 0) FailWith(kSaving, path, ::GetLastError());
        const bool fits = n < linked.size(); // otherwise n is the room needed
        linked.resize(n);
        if (fits) return fs::path(std::move(linked));
    }
}

CSaveTarget ResolveSaveTarget(const std::string& path) {
    CSaveTarget target{SystemPath(kSaving, path)};
    target.attributes = FileCalls().getFileAttributes(target.path.c_str());
    if (target.exists() && (target.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        target.path = LinkedFile(target.path, path);
        target.attributes = FileCalls().getFileAttributes(target.path.c_str());
    }
    if (!target.exists() && ::GetLastError() != ERROR_FILE_NOT_FOUND) FailWith(kSaving, path, ::GetLastError());
    return target;
}

void CheckSaveTarget(const CSaveTarget& target, const std::string& path) {
    if (!target.exists()) return;
    if (target.attributes & FILE_ATTRIBUTE_DIRECTORY) Fail(kSaving, path, EISDIR);
    // The replacement would take even a read-only file's place; such a file
    // is refused, as writing into it would be.
    if (target.attributes & FILE_ATTRIBUTE_READONLY) Fail(kSaving, path, EACCES);
    // Opened as the replacement will take it: this tells whether the user may
    // write it, and whether another program holds it without sharing it.
    const CHandle handle(FileCalls().createFile(target.path.c_str(), GENERIC_WRITE | DELETE, kShareAll, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL));
    if (!handle.valid()) FailWith(kSaving, path, ::GetLastError());
    // A device or a pipe would be replaced by a regular file.
    if (FileCalls().getFileType(handle.get()) != FILE_TYPE_DISK) Fail(kSaving, path, kNotRegular);
}

// Removes the temporary files that saves of the same target left when they
// were killed. A save in progress holds its file open and shared with nobody,
// so that file cannot be deleted; a killed save's handle went with its process.
void RemoveStaleTemporaries(const fs::path& folder, const std::wstring& prefix) {
    WIN32_FIND_DATAW found{};
    const fs::path pattern = folder / (prefix + L"*");
    const HANDLE search = FileCalls().findFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    const std::string prefixUtf8 = Utf8Of(prefix);
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        // The pattern also matches short names; the long name decides.
        if (IsTemporaryName(Utf8Of(found.cFileName), prefixUtf8))
            FileCalls().deleteFile((folder / found.cFileName).c_str());
    } while (FileCalls().findNextFile(search, &found));
    FileCalls().findClose(search);
}

// The new content on its way to the target, under a temporary name from the
// start. It is shared with nobody while it is written, which tells a later
// save it is not stale.
class CPendingFile {
public:
    CPendingFile(const fs::path& folder, const std::wstring& prefix, const std::string& userPath)
        : m_userPath(userPath) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path name = folder / (prefix + SystemPath(kSaving, RandomSuffix()).native());
            m_file.Reset(FileCalls().createFile(name.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
            if (m_file.valid()) {
                m_name = std::move(name);
                return;
            }
            if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
                Fail(::GetLastError());
        }
        Fail(ERROR_FILE_EXISTS);
    }
    ~CPendingFile() {
        m_file.Close();
        if (!m_name.empty() && !m_placed && !m_onlyCopy) FileCalls().deleteFile(m_name.c_str());
    }
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            DWORD n = 0;
            const auto chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
            if (!FileCalls().writeFile(m_file.get(), bytes.data(), chunk, &n)) Fail(::GetLastError());
            if (n == 0) Fail(ERROR_DISK_FULL);
            bytes.remove_prefix(n);
        }
    }

    // Makes the bytes durable.
    void Flush() {
        if (!FileCalls().flushFileBuffers(m_file.get())) Fail(::GetLastError());
    }

    // Puts the file in place of target. An existing target passes its
    // attributes and access rights on; a new one gets its folder's.
    void Replace(const CSaveTarget& target) {
        m_file.Close(); // neither call takes a file that is open unshared
        if (target.exists() && Replaced(target.path)) return;
        constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
        if (!FileCalls().moveFile(m_name.c_str(), target.path.c_str(), kFlags))
            FailKeepingTheOnlyCopy(::GetLastError());
        m_placed = true;
    }

private:
    [[noreturn]] void Fail(DWORD error) const { FailWith(kSaving, m_userPath, error); }

    // False where the target is no longer under its name, so that the file
    // has only to be moved there.
    bool Replaced(const fs::path& target) {
        constexpr DWORD kFlags = REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;
        if (FileCalls().replaceFile(target.c_str(), m_name.c_str(), kFlags)) {
            m_placed = true;
            return true;
        }
        const DWORD error = ::GetLastError();
        // The system moved the old file aside but not the new one in: the
        // new one is now the only whole copy of the document.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) m_onlyCopy = true;
        // Gone since the check; should the new file be the one gone, the move says so.
        else if (error != ERROR_FILE_NOT_FOUND)
            Fail(error);
        return false;
    }

    [[noreturn]] void FailKeepingTheOnlyCopy(DWORD error) const {
        if (!m_onlyCopy) Fail(error);
        const std::string kept = Utf8Of(m_name.native());
        fileio::Fail(kSaving, m_userPath, ReasonOf(error) + "（保存した内容は \"" + kept + "\" にあります）");
    }

    const std::string& m_userPath;
    CHandle m_file;
    fs::path m_name;
    bool m_placed = false;
    bool m_onlyCopy = false; // kept whatever happens
};

} // namespace

// A new file takes the rights of its folder, also with NewFileAccess::ownerOnly:
// the program's own folders are the user's alone through those they are in.
CFileStamp WriteFileAtomically(const std::string& path, const CFileContentWriter& write, NewFileAccess) {
    const CSaveTarget target = ResolveSaveTarget(path);
    CheckSaveTarget(target, path);
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(L".");
    const std::wstring prefix = SystemPath(kSaving, TemporaryPrefix(Utf8Of(target.path.filename().native()))).native();
    RemoveStaleTemporaries(folder, prefix);
    CPendingFile pending(folder, prefix, path);
    CBlockWriter out([&pending](std::string_view bytes) { pending.Write(bytes); });
    write(out);
    out.Finish();
    pending.Flush();
    pending.Replace(target);
    return out.Stamp(path);
}

void MakePrivateFolder(const std::string& path) {
    const fs::path folder = SystemPath(kMaking, path).lexically_normal();
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (part.empty() || made == made.root_path() || made == made.root_name()) continue;
        if (::CreateDirectoryW(made.c_str(), nullptr)) continue;
        const DWORD error = ::GetLastError();
        const DWORD attributes = FileCalls().getFileAttributes(made.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) FailFolder(kMaking, Utf8Of(made.native()), ReasonOf(error));
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) FailFolder(kMaking, Utf8Of(made.native()), Reason(ENOTDIR));
    }
}

std::vector<CFolderFile> FilesIn(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    const fs::path pattern = SystemPath(kListing, folder) / L"*";
    const HANDLE search = FileCalls().findFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        FailFolder(kListing, folder, ReasonOf(error));
    }
    std::vector<CFolderFile> files;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        const std::uintmax_t size = static_cast<std::uintmax_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
        files.push_back({Utf8Of(found.cFileName), size});
    } while (FileCalls().findNextFile(search, &found));
    FileCalls().findClose(search);
    return files;
}

bool RemoveFile(const std::string& path) {
    const std::optional<fs::path> file = Widened(path);
    return file && FileCalls().deleteFile(file->c_str());
}

std::string UserDataFolder() {
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    return local && *local ? Utf8Of(local) : std::string();
}
