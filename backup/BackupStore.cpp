/*
 * Maps a document path to a folder of its own under the root, and keeps, lists and thins out the
 * copies in it. A copy's time and sequence are recorded in its file name alone: Keep writes them
 * with GenerationName, and Generations reads them back with ParseGenerationName and passes over
 * files of other names. Prune lists through Generations and leaves the choice to KeptGenerations.
 * The store's one field is the root, so each call reads the folder afresh.
 */
#include "backup/BackupStore.h"

#include "backup/RetentionRule.h"
#include "platform/FileIO.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <utility>

namespace backup {
namespace {

namespace fs = std::filesystem;

// By way of char8_t, because on Windows a path made from plain char is read in the system's code
// page, not as UTF-8.
fs::path PathOf(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8Of(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string Joined(const std::string& folder, const std::string& name) { return Utf8Of(PathOf(folder) / PathOf(name)); }

// The absolute form of path, the same for every spelling of it that names
// the same place through the same folders. Windows file names ignore case.
std::string AbsoluteKey(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(PathOf(path), error);
    if (error) absolute = PathOf(path);
    // Works on the text alone: "/a/b/../x.vmr" and "/a/x.vmr" give one key, but a symbolic link to
    // the file keeps a key of its own.
    std::string key = Utf8Of(absolute.lexically_normal());
#if defined(_WIN32)
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
#endif
    return key;
}

// FNV-1a: stable across runs, builds and systems, as a folder name must be.
uint64_t StableHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // the same path would hash differently there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

// The file name with what no system allows in a name replaced, cut at a
// character boundary so that the folder's name stays short.
std::string ReadableName(const std::string& documentPath) {
    constexpr std::size_t kMaxBytes = 60;
    std::string name = Utf8Of(PathOf(documentPath).filename());
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            c = '_';
    if (name.size() > kMaxBytes) {
        // name[cut] is the first byte dropped, so the cut moves back while that byte continues a
        // character. With "a" and then three-byte characters, byte 60 lies inside the one that
        // starts at 58, and 58 bytes stay.
        std::size_t cut = kMaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    // Windows drops dots and spaces at the end of a name.
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.back() = '_';
    // The file name is empty for a path that ends in a separator.
    return name.empty() ? "document" : name;
}

} // namespace

CBackupStore::CBackupStore(std::string root) : m_root(std::move(root)) {}

std::string CBackupStore::FolderOf(const std::string& documentPath) const {
    // Sixteen hexadecimal digits, padded with zeros, and the terminator.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StableHash(AbsoluteKey(documentPath))));
    return Joined(m_root, ReadableName(documentPath) + "-" + hash);
}

std::vector<CGeneration> CBackupStore::Generations(const std::string& documentPath) const {
    const std::string folder = FolderOf(documentPath);
    std::vector<CGeneration> generations;
    for (const CFolderFile& file : FilesIn(folder))
        if (const auto key = ParseGenerationName(file.name))
            generations.push_back({Joined(folder, file.name), key->time, key->sequence, file.size});
    // Within one second the higher sequence comes first. KeptGenerations keeps the given order for
    // equal times, so that copy is the one that stands for its day or week.
    std::sort(generations.begin(), generations.end(), [](const CGeneration& a, const CGeneration& b) {
        return std::pair(a.time, a.sequence) > std::pair(b.time, b.sequence);
    });
    return generations;
}

CGeneration CBackupStore::Keep(const std::string& documentPath, std::string_view bytes, Seconds now) const {
    // With an empty root, Joined would give a relative path, and the copies would land in the
    // current folder.
    if (m_root.empty()) throw CFileException("バックアップを置くフォルダがありません");
    const std::string folder = FolderOf(documentPath);
    MakePrivateFolder(m_root);
    MakePrivateFolder(folder);
    std::set<std::string> taken;
    for (const CFolderFile& file : FilesIn(folder)) taken.insert(file.name);
    // The lowest free number is taken: with -00 and -01 of this second in the folder, the new copy
    // becomes -02. The loop runs out only when all of 0 to kMaxSequence are in use.
    for (int sequence = 0; sequence <= kMaxSequence; ++sequence) {
        const std::string name = GenerationName(now, sequence);
        if (taken.count(name)) continue;
        const std::string path = Joined(folder, name);
        WriteFileAtomically(path, bytes, NewFileAccess::ownerOnly);
        return {path, now, sequence, bytes.size()};
    }
    throw CFileException("フォルダ \"" + folder + "\" に同じ時刻のバックアップが多すぎます");
}

void CBackupStore::Prune(const std::string& documentPath, Seconds now, std::chrono::seconds utcOffset) const noexcept {
    try {
        const std::vector<CGeneration> generations = Generations(documentPath);
        std::vector<Seconds> times;
        // times runs parallel to generations, so kept[i] below speaks of generations[i].
        for (const CGeneration& generation : generations) times.push_back(generation.time);
        const std::vector<bool> kept = KeptGenerations(times, now, utcOffset);
        for (std::size_t i = 0; i < generations.size(); ++i)
            if (!kept[i]) RemoveFile(generations[i].path);
    } catch (...) {
        // What is left goes at the next save.
    }
}

std::string DefaultBackupRoot() {
    const std::string data = UserDataFolder();
    // An empty result, used as the root, turns backups off in CSaveBackups::BeforeSave.
    return data.empty() ? std::string() : Utf8Of(PathOf(data) / PathOf("kirobun") / PathOf("暦丸") / PathOf("backups"));
}

std::chrono::seconds LocalUtcOffset(Seconds time) {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(time);
    std::tm local{};
#if defined(_WIN32)
    // When the local time cannot be had, the offset is zero and the retention rule counts in UTC
    // days.
    if (::localtime_s(&local, &t) != 0) return seconds(0);
#else
    if (!::localtime_r(&t, &local)) return seconds(0);
#endif
    const year_month_day date{year(local.tm_year + 1900), month(unsigned(local.tm_mon + 1)),
                              day(unsigned(local.tm_mday))};
    // The local date and clock are read as though they were UTC, and the difference from the real
    // time is the offset: 00:30:12 UTC shows as 09:30:12 on a clock nine hours ahead, which gives
    // 32400 seconds. Daylight saving is included, as it was in force at that time.
    const Seconds asIfUtc = sys_days(date) + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
    return asIfUtc - time;
}

} // namespace backup
