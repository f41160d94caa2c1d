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

#if !defined(_WIN32)
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <fstream>
#include <iterator>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kOpening = "開くことが";
constexpr const char* kReading = "読み込むことが";
constexpr const char* kSaving = "保存";
constexpr const char* kNotRegular = "通常のファイルではありません";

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

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    Fail(what, path, Reason(error));
}

// FNV-1a: enough to notice that a file's bytes are not the ones written.
uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    return hash;
}

} // namespace

CFileException OutOfMemoryReading(const std::string& path) {
    return CFileException(Message(kReading, path, "メモリが足りません"));
}

CFileException OutOfMemorySaving(const std::string& path) {
    return CFileException(Message(kSaving, path, "メモリが足りません"));
}

std::string ReadWholeFile(const std::string& path) { return ReadFileWithStamp(path).bytes; }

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

CFileSystemCalls& FileCalls() {
    static CFileSystemCalls calls = SystemFileCalls();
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

private:
    int m_fd;
};

// Reads fd to its end. expected: the size the file had when it was opened;
// it may still grow, but never beyond the limit.
std::string ReadToEnd(int fd, std::size_t expected, const std::string& path) {
    std::string bytes(expected, '\0');
    std::size_t got = 0;
    char spare[4096]; // beyond the expected size, and to see the end
    for (;;) {
        const bool inPlace = got < bytes.size();
        char* to = inPlace ? bytes.data() + got : spare;
        const std::size_t room = inPlace ? bytes.size() - got : sizeof spare;
        const ssize_t n = FileCalls().read(fd, to, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(kReading, path, errno);
        }
        if (n == 0) break;
        if (!inPlace) {
            if (got + static_cast<std::size_t>(n) > kMaxFileBytes) Fail(kOpening, path, TooLarge());
            bytes.append(spare, static_cast<std::size_t>(n));
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace

namespace {

std::optional<std::uintmax_t> SizeOf(const std::string& path) {
    struct stat status {};
    if (FileCalls().stat(path.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(status.st_size);
}

} // namespace

CFileContents ReadFileWithStamp(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    CDescriptor fd(FileCalls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!fd.valid()) Fail(kOpening, path, errno);
    struct stat status {};
    if (FileCalls().fstat(fd.get(), &status) != 0) Fail(kOpening, path, errno);
    if (S_ISDIR(status.st_mode)) Fail(kOpening, path, EISDIR);
    // A device or a pipe could be read without end or block the program.
    if (!S_ISREG(status.st_mode)) Fail(kOpening, path, kNotRegular);
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes) Fail(kOpening, path, TooLarge());
    try {
        CFileContents contents;
        contents.bytes = ReadToEnd(fd.get(), static_cast<std::size_t>(status.st_size), path);
        contents.stamp = {path, contents.bytes.size(), Checksum(contents.bytes)};
        return contents;
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryReading(path);
    }
}

namespace {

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

// Temporary files of target are named "." + its name + "." + six letters or
// digits. The name must itself be valid, so a long file name is cut, at a
// character boundary.
std::string TemporaryPrefix(const fs::path& target) {
    constexpr std::size_t kMaxStem = 200;
    std::string stem = target.filename().string();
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
    const std::string prefix = TemporaryPrefix(target.path);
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

namespace {

std::optional<std::uintmax_t> SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? std::nullopt : std::optional<std::uintmax_t>(size);
}

} // namespace

CFileContents ReadFileWithStamp(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::is_directory(status)) Fail(kOpening, path, EISDIR);
    if (fs::exists(status) && !fs::is_regular_file(status)) Fail(kOpening, path, kNotRegular);
    if (fs::exists(status) && fs::file_size(path, ec) > kMaxFileBytes) Fail(kOpening, path, TooLarge());
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(kOpening, path, errno ? errno : ENOENT);
    try {
        CFileContents contents;
        contents.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) Fail(kReading, path, errno ? errno : EIO);
        contents.stamp = {path, contents.bytes.size(), Checksum(contents.bytes)};
        return contents;
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryReading(path);
    }
}

CFileStamp WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) Fail(kSaving, path, errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            Fail(kSaving, path, errno);
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        Fail(kSaving, path, ec.value());
    }
    return {path, bytes.size(), Checksum(bytes)};
}

#endif

bool ChangedSince(const CFileStamp& stamp) {
    const auto size = SizeOf(stamp.path);
    if (!size) return false;
    if (*size != stamp.size) return true;
    try {
        return Checksum(ReadFileWithStamp(stamp.path).bytes) != stamp.checksum;
    } catch (const CFileException&) {
        return false;
    }
}
