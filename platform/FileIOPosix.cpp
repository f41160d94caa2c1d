// Reading and saving files through the POSIX calls.
#include "platform/FileIO.h"

#include "platform/FileIOShared.h"
#include "platform/FileSystemCalls.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace fileio;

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

std::optional<std::uintmax_t> fileio::SizeOf(const std::string& path) {
    struct stat status {};
    if (FileCalls().stat(path.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(status.st_size);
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
// user's file-creation mask allows, as any newly created file would, or is
// its user's alone.
mode_t ModeOfNewFile(const CSaveTarget& target, NewFileAccess access) {
    if (target.exists) return target.status.st_mode & 07777;
    if (access == NewFileAccess::ownerOnly) return 0600;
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
            m_written += static_cast<off_t>(n);
        }
        StartWritingBack();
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
    [[noreturn]] void Fail(int error) const { fileio::Fail(kSaving, m_userPath, error); }

    // Every few megabytes the disk is asked to start writing what has come
    // so far, so that a large file is mostly on the disk by the time it is
    // flushed, rather than all of it then (a 45 MB export spent 33 to 43 ms
    // in its flush). Only a hint: the flush alone makes the bytes durable
    // and reports what failed, so its answer is not needed.
    void StartWritingBack() {
#ifdef __linux__
        constexpr off_t kStep = 4 * 1024 * 1024;
        if (m_written - m_writtenBack < kStep) return;
        ::sync_file_range(m_fd.get(), m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_written;
#endif
    }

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
    off_t m_written = 0;     // bytes written so far
    off_t m_writtenBack = 0; // of which the disk was asked to start writing
};

// Makes the rename itself durable. A folder that cannot be opened or synced
// at all is no failure; a disk that fails to record the rename is.
void SyncFolder(const fs::path& folder, const std::string& path) {
    CDescriptor fd(FileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!fd.valid()) return;
    if (FileCalls().fsync(fd.get()) != 0 && (errno == EIO || errno == ENOSPC)) Fail(kSaving, path, errno);
}

} // namespace

CFileStamp WriteFileAtomically(const std::string& path, const CFileContentWriter& write, NewFileAccess access) {
    IgnoreFileSizeSignal();
    const CSaveTarget target = ResolveSaveTarget(path);
    CheckSaveTarget(target, path);
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(target.path.filename().string());
    RemoveStaleTemporaries(folder, prefix);
    CFileStamp stamp;
    {
        CPendingFile pending(folder, prefix, path);
        CBlockWriter out([&pending](std::string_view bytes) { pending.Write(bytes); });
        write(out);
        out.Finish();
        pending.Flush(ModeOfNewFile(target, access));
        pending.Replace(target.path);
        stamp = out.Stamp(path);
    } // closing after a successful fsync loses nothing, whatever close says
    SyncFolder(folder, path);
    return stamp;
}

void MakePrivateFolder(const std::string& path) {
    const fs::path folder = fs::path(path).lexically_normal();
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (part.empty() || made == made.root_path()) continue;
        if (::mkdir(made.c_str(), 0700) == 0) {
            ::chmod(made.c_str(), 0700); // whatever the file-creation mask took away
            continue;
        }
        const int error = errno;
        struct stat status {};
        if (::stat(made.c_str(), &status) != 0) FailFolder(kMaking, made.string(), Reason(error));
        if (!S_ISDIR(status.st_mode)) FailFolder(kMaking, made.string(), Reason(ENOTDIR));
    }
    // A folder there before keeps its owner's other files private too.
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 077) != 0)
        ::chmod(folder.c_str(), 0700);
}

std::vector<CFolderFile> FilesIn(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) {
        if (errno == ENOENT) return {};
        FailFolder(kListing, folder, Reason(errno));
    }
    std::vector<CFolderFile> files;
    while (const dirent* entry = ::readdir(listing.get())) {
        struct stat status {};
        if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        files.push_back({entry->d_name, static_cast<std::uintmax_t>(status.st_size)});
    }
    return files;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.local/share";
    return {};
}
