#include "platform/FileIO.h"

#include "platform/FileSystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <utility>

#if !defined(_WIN32)
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kOpening = "開くことが";
constexpr const char* kReading = "読み込むことが";
constexpr const char* kSaving = "保存";
constexpr const char* kNotRegular = "通常のファイルではありません";
constexpr const char* kNoMemory = "メモリが足りません";

std::string Reason(int error) {
    switch (error) {
    case ENOENT: return "ファイルまたはフォルダが見つかりません";
    case ENOTDIR: return "フォルダが見つかりません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
#ifdef EDQUOT
    case EDQUOT:
#endif
    case ENOSPC: return "ディスクに空きがありません";
    case EFBIG: return "ファイルが大きすぎます";
    case EISDIR: return "フォルダです";
    case EROFS: return "書き込みできない場所です";
    case EIO: return "ディスクの読み書きに失敗しました";
    case ELOOP: return "シンボリックリンクが多すぎます";
    default: return std::strerror(error);
    }
}

std::string TooLarge() {
    return "ファイルが大きすぎます（" + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB まで）";
}

std::string Message(const std::string& what, const std::string& path, const std::string& reason) {
    return "ファイル \"" + path + "\" を" + what + "できません: " + reason;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& reason) {
    throw CFileException(Message(what, path, reason));
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) { Fail(what, path, Reason(error)); }

uint64_t Checksum(std::string_view bytes) {
    CFileChecksum sum;
    sum.Add(bytes);
    return sum.Value();
}

// Temporary files of a target are named "." + its name (UTF-8) + "." + six
// letters or digits. The name must itself be valid, so a long file name is
// cut, at a character boundary.
std::string TemporaryPrefix(std::string stem) {
    constexpr std::size_t kMaxStem = 200;
    if (stem.size() > kMaxStem) {
        std::size_t cut = kMaxStem;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return "." + stem + ".";
}

constexpr std::size_t kSuffixLength = 6;

std::string RandomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(kSuffixLength, '\0');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

} // namespace

// The four lanes are mixed independently, so the sum runs at the speed of
// reading memory rather than one multiplication per byte. Only stamps made by
// this program are ever compared: the value is stored nowhere.
uint64_t CFileChecksum::Mix(uint64_t lane, uint64_t word) {
    lane += word * kPrime2;
    lane = (lane << 31) | (lane >> 33);
    return lane * kPrime1;
}

void CFileChecksum::AddBlock(const char* block) {
    for (std::size_t i = 0; i < 4; ++i) {
        uint64_t word;
        std::memcpy(&word, block + 8 * i, sizeof word);
        m_lanes[i] = Mix(m_lanes[i], word);
    }
}

void CFileChecksum::Add(std::string_view bytes) {
    std::size_t partial = m_size % kBlock;
    m_size += bytes.size();
    if (partial > 0) {
        const std::size_t n = std::min(kBlock - partial, bytes.size());
        std::memcpy(m_partial + partial, bytes.data(), n);
        bytes.remove_prefix(n);
        partial += n;
        if (partial < kBlock) return;
        AddBlock(m_partial);
    }
    for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) AddBlock(bytes.data());
    std::memcpy(m_partial, bytes.data(), bytes.size());
}

uint64_t CFileChecksum::Value() const {
    uint64_t hash = m_size * kPrime1;
    for (const uint64_t lane : m_lanes) hash = Mix(hash, lane);
    for (std::size_t i = 0; i < m_size % kBlock; ++i) hash = Mix(hash, static_cast<unsigned char>(m_partial[i]));
    // Spread the last bits over the whole value.
    hash ^= hash >> 33;
    hash *= kPrime2;
    return hash ^ (hash >> 29);
}

CFileStamp CFileReader::TakeStamp() {
    m_stamp.checksum = m_checksum.Value();
    return std::move(m_stamp);
}

std::string ReadWholeFile(const std::string& path) { return ReadFileWithStamp(path).bytes; }

CFileContents ReadFileWithStamp(const std::string& path) {
    try {
        CFileReader file(path);
        CFileContents contents;
        // One byte more than expected, to see the end without growing.
        contents.bytes.resize(static_cast<std::size_t>(file.OpenedSize()) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == contents.bytes.size()) contents.bytes.resize(got + 4096); // the file grew
            const std::size_t n = file.Read(contents.bytes.data() + got, contents.bytes.size() - got);
            if (n == 0) break;
            got += n;
        }
        contents.bytes.resize(got);
        contents.stamp = file.TakeStamp();
        return contents;
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryReading(path);
    }
}

CFileException OutOfMemoryReading(const std::string& path) {
    return CFileException(Message(kReading, path, kNoMemory));
}

CFileException OutOfMemorySaving(const std::string& path) { return CFileException(Message(kSaving, path, kNoMemory)); }

CFileSystemCalls& FileCalls() {
    static CFileSystemCalls calls = SystemFileCalls();
    return calls;
}

#if !defined(_WIN32)

const CFileSystemCalls& SystemFileCalls() {
    static const CFileSystemCalls calls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, void* buffer, size_t count) { return ::read(fd, buffer, count); },
        [](int fd, const void* buffer, size_t count) { return ::write(fd, buffer, count); },
        [](int fd, struct stat* status) { return ::fstat(fd, status); },
        [](const char* path, struct stat* status) { return ::stat(path, status); },
        [](const char* path, struct stat* status) { return ::lstat(path, status); },
        [](const char* path, char* buffer, size_t size) { return ::readlink(path, buffer, size); },
        [](const char* path, int mode) { return ::access(path, mode); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd, int operation) { return ::flock(fd, operation); },
        [](int fd) { return ::fsync(fd); },
        [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
            return ::linkat(fromFolder, from, toFolder, to, flags);
        },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
        [](int fd) { return ::close(fd); },
    };
    return calls;
}

namespace {

constexpr int kMaxLinks = 40;

// A file descriptor, closed when it goes.
class CDescriptor {
public:
    explicit CDescriptor(int fd = -1) : m_fd(fd) {}
    ~CDescriptor() { Close(); }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    void Close() {
        if (m_fd >= 0) FileCalls().close(m_fd);
        m_fd = -1;
    }
    // Hands the descriptor over to the caller.
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

CFileReader::CFileReader(const std::string& path) : m_stamp{path} {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    CDescriptor fd(FileCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!fd.valid()) Fail(kOpening, path, errno);
    struct stat status {};
    if (FileCalls().fstat(fd.get(), &status) != 0) Fail(kOpening, path, errno);
    if (S_ISDIR(status.st_mode)) Fail(kOpening, path, EISDIR);
    // A device or a pipe could be read without end or block the program.
    if (!S_ISREG(status.st_mode)) Fail(kOpening, path, kNotRegular);
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes) Fail(kOpening, path, TooLarge());
    m_openedSize = static_cast<std::uintmax_t>(status.st_size);
    m_handle = fd.Release();
}

CFileReader::~CFileReader() { FileCalls().close(static_cast<int>(m_handle)); }

std::size_t CFileReader::Read(char* to, std::size_t room) {
    for (;;) {
        const ssize_t n = FileCalls().read(static_cast<int>(m_handle), to, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(kReading, m_stamp.path, errno);
        }
        const auto got = static_cast<std::size_t>(n);
        if (m_stamp.size + got > kMaxFileBytes) Fail(kOpening, m_stamp.path, TooLarge());
        m_stamp.size += got;
        m_checksum.Add(std::string_view(to, got));
        return got;
    }
}

namespace {

std::optional<std::uintmax_t> SizeOf(const std::string& path) {
    struct stat status {};
    if (FileCalls().stat(path.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(status.st_size);
}

// Past the file-size limit the system would end the program with SIGXFSZ,
// without a word and with the save half done; with the signal ignored the
// write fails with EFBIG and is reported. A handler of the program's own is
// left alone.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

// The file a save replaces: path itself or, for a symbolic link, the file
// the link finally points to, which need not exist yet.
struct CSaveTarget {
    fs::path path;
    bool exists = false;
    struct stat status {};
};

CSaveTarget ResolveSaveTarget(const std::string& path) {
    CSaveTarget target{path};
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (FileCalls().lstat(target.path.c_str(), &target.status) != 0) {
            if (errno != ENOENT) Fail(kSaving, path, errno);
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = FileCalls().readlink(target.path.c_str(), link.data(), link.size());
        if (n < 0) Fail(kSaving, path, errno);
        link.resize(static_cast<std::size_t>(n));
        target.path = target.path.parent_path() / fs::path(link); // an absolute link replaces it all
    }
    Fail(kSaving, path, ELOOP);
}

void CheckSaveTarget(const CSaveTarget& target, const std::string& path) {
    if (!target.exists) return;
    if (S_ISDIR(target.status.st_mode)) Fail(kSaving, path, EISDIR);
    // A pipe or a device would be replaced by a regular file.
    if (!S_ISREG(target.status.st_mode)) Fail(kSaving, path, kNotRegular);
    // The rename would replace even a file the user may not write to; such a
    // file is refused, as writing into it would be.
    if (FileCalls().access(target.path.c_str(), W_OK) != 0) Fail(kSaving, path, errno);
}

// Keep the permissions of the file being replaced; a new file gets what the
// user's file-creation mask allows, as any newly created file would.
mode_t ModeOfNewFile(const CSaveTarget& target) {
    if (target.exists) return target.status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary files that saves of the same target left when they
// were killed. A save in progress holds its file locked; the lock of one that
// was killed went with its process. Only this user's regular files are taken.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    // opendir rather than a directory iterator, whose error-code form ends
    // the program when the memory runs out.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        const std::string file = (folder / entry->d_name).string();
        CDescriptor fd(FileCalls().open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        struct stat status {};
        if (!fd.valid() || FileCalls().fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        if (FileCalls().flock(fd.get(), LOCK_EX | LOCK_NB) == 0) FileCalls().unlink(file.c_str());
    }
}

// The new content on its way to the target. Where the file system allows it,
// the file has no name until it is complete, so a save that is killed leaves
// nothing behind; otherwise it has a temporary name from the start. Either way
// it is locked while its save lives, which tells a later save it is not stale.
class CPendingFile {
public:
    CPendingFile(fs::path folder, std::string prefix, const std::string& userPath)
        : m_folder(std::move(folder)), m_prefix(std::move(prefix)), m_userPath(userPath) {
        OpenUnnamed();
        if (!m_fd.valid()) OpenNamed();
        // Without a lock (a file system that has none) the save still goes on.
        FileCalls().flock(m_fd.get(), LOCK_EX | LOCK_NB);
    }
    ~CPendingFile() {
        if (!m_name.empty() && !m_placed) FileCalls().unlink(m_name.c_str());
    }
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = FileCalls().write(m_fd.get(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Fail(n < 0 ? errno : ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Gives the file its permissions and makes its bytes durable.
    void Flush(mode_t mode) {
        if (FileCalls().fchmod(m_fd.get(), mode) != 0) Fail(errno);
        if (FileCalls().fsync(m_fd.get()) != 0) Fail(errno);
    }

    // Puts the file in place of target.
    void Replace(const fs::path& target) {
        if (m_name.empty()) Link();
        if (FileCalls().rename(m_name.c_str(), target.c_str()) != 0) Fail(errno);
        m_placed = true;
    }

private:
    [[noreturn]] void Fail(int error) const { ::Fail(kSaving, m_userPath, error); }

    std::string NewName() const { return (m_folder / (m_prefix + RandomSuffix())).string(); }

    void OpenUnnamed() {
#ifdef O_TMPFILE
        // The file is named through /proc; without it the file could not be.
        static const bool canLink = ::access("/proc/self/fd", X_OK) == 0;
        if (!canLink) return;
        m_fd.Reset(FileCalls().open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        // A file system without unnamed files takes a named one instead.
        if (!m_fd.valid() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) Fail(errno);
#endif
    }

    void OpenNamed() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = NewName();
            m_fd.Reset(FileCalls().open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (m_fd.valid()) {
                m_name = std::move(name);
                return;
            }
            if (errno != EEXIST) Fail(errno);
        }
        Fail(EEXIST);
    }

    // Names the unnamed file, just before the rename.
    void Link() {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = NewName();
            if (FileCalls().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m_name = std::move(name);
                return;
            }
            if (errno != EEXIST) Fail(errno);
        }
        Fail(EEXIST);
    }

    fs::path m_folder;
    std::string m_prefix;
    const std::string& m_userPath;
    CDescriptor m_fd;
    std::string m_name; // the full path of the file once it has a name
    bool m_placed = false;
};

// Makes the rename itself durable. A folder that cannot be opened or synced
// at all is no failure; a disk that fails to record the rename is.
void SyncFolder(const fs::path& folder, const std::string& path) {
    CDescriptor fd(FileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!fd.valid()) return;
    if (FileCalls().fsync(fd.get()) != 0 && (errno == EIO || errno == ENOSPC)) Fail(kSaving, path, errno);
}

} // namespace

CFileStamp WriteFileAtomically(const std::string& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    const CSaveTarget target = ResolveSaveTarget(path);
    CheckSaveTarget(target, path);
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(target.path.filename().string());
    RemoveStaleTemporaries(folder, prefix);
    {
        CPendingFile pending(folder, prefix, path);
        pending.Write(bytes);
        pending.Flush(ModeOfNewFile(target));
        pending.Replace(target.path);
    } // closing after a successful fsync loses nothing, whatever close says
    SyncFolder(folder, path);
    return {path, bytes.size(), Checksum(bytes)};
}

#else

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

std::uintmax_t SizeOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return static_cast<std::uintmax_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
}

// Reads and writes of at most this size keep their counts within a DWORD.
constexpr std::size_t kMaxChunk = 1u << 30;

std::optional<std::uintmax_t> SizeOf(const std::string& path) {
    try {
        const std::optional<fs::path> file = Widened(path);
        if (!file) return std::nullopt;
        const CHandle handle = OpenShared(*file, FILE_READ_ATTRIBUTES);
        BY_HANDLE_FILE_INFORMATION information{};
        if (!handle.valid() || !FileCalls().getFileInformation(handle.get(), &information)) return std::nullopt;
        return SizeOf(information);
    } catch (const std::bad_alloc&) {
        return std::nullopt; // as a file that cannot be read
    }
}

} // namespace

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
    if (SizeOf(information) > kMaxFileBytes) Fail(kOpening, path, TooLarge());
    m_openedSize = SizeOf(information);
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
        ::Fail(kSaving, m_userPath, ReasonOf(error) + "（保存した内容は \"" + kept + "\" にあります）");
    }

    const std::string& m_userPath;
    CHandle m_file;
    fs::path m_name;
    bool m_placed = false;
    bool m_onlyCopy = false; // kept whatever happens
};

} // namespace

CFileStamp WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const CSaveTarget target = ResolveSaveTarget(path);
    CheckSaveTarget(target, path);
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(L".");
    const std::wstring prefix = SystemPath(kSaving, TemporaryPrefix(Utf8Of(target.path.filename().native()))).native();
    RemoveStaleTemporaries(folder, prefix);
    {
        CPendingFile pending(folder, prefix, path);
        pending.Write(bytes);
        pending.Flush();
        pending.Replace(target);
    }
    return {path, bytes.size(), Checksum(bytes)};
}

#endif

bool ChangedSince(const CFileStamp& stamp) {
    const auto size = SizeOf(stamp.path);
    if (!size) return false;
    if (*size != stamp.size) return true;
    try {
        // Summed piece by piece: the whole file is never held for it.
        CFileReader file(stamp.path);
        std::string piece(64 * 1024, '\0');
        while (file.Read(piece.data(), piece.size()) > 0) {}
        return file.TakeStamp() != stamp;
    } catch (const CFileException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false; // as a file that cannot be read
    }
}
