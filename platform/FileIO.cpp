#include "platform/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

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
    default: return std::strerror(error);
    }
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& reason) {
    std::string message = "ファイル \"";
    message += path;
    message += "\" を";
    message += what;
    message += "できません: ";
    message += reason;
    throw CFileException(message);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    Fail(what, path, Reason(error));
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) Fail("開くことが", path, EISDIR);
    // A device or a pipe could be read without end or block the program.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        Fail("開くことが", path, "通常のファイルではありません");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("開くことが", path, errno ? errno : ENOENT);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("読み込むことが", path, errno ? errno : EIO);
    return bytes;
}

#if !defined(_WIN32)

namespace {

// A document kept behind a symbolic link is replaced where the link points, so
// the link itself survives the save.
std::filesystem::path ResolvedTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::path(path) : resolved;
}

// The pattern of the temporary file beside target. It must itself be a valid
// name, so a long file name is cut, at a character boundary.
std::string TemporaryPattern(const std::filesystem::path& target) {
    constexpr std::size_t kMaxStem = 200;
    std::string stem = target.filename().string();
    if (stem.size() > kMaxStem) {
        std::size_t cut = kMaxStem;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return "." + stem + ".XXXXXX";
}

// Makes the rename itself durable; a folder that cannot be synced is no failure.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target = ResolvedTarget(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The rename would replace even a file the user may not write to; such a
    // file is refused, as writing into it would be.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) Fail("保存", path, errno);
    std::string temp = (folder / TemporaryPattern(target)).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) Fail("保存", path, errno);

    auto failWith = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail("保存", path, error);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            failWith(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // Keep the permissions of the file being replaced; a new file gets what the
    // user's file-creation mask allows, as any newly created file would.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::fsync(fd) != 0) failWith(errno);
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        Fail("保存", path, errno);
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("保存", path, error);
    }
    SyncFolder(folder);
}

#else

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) Fail("保存", path, errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            Fail("保存", path, errno);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        Fail("保存", path, ec.value());
    }
}

#endif
