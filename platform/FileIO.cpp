#include "platform/FileIO.h"

#include "platform/FileIOShared.h"
#include "platform/FileSystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <utility>

// The part of file reading and saving that is the same on every system; the
// calls into the system are in FileIOPosix.cpp and FileIOWin32.cpp.

namespace fileio {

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

[[noreturn]] void FailFolder(const std::string& what, const std::string& path, const std::string& reason) {
    throw CFileException("フォルダ \"" + path + "\" を" + what + "できません: " + reason);
}

// The temporary name must itself be valid, so a long file name is cut, at a
// character boundary.
std::string TemporaryPrefix(std::string stem) {
    constexpr std::size_t kMaxStem = 200;
    if (stem.size() > kMaxStem) {
        std::size_t cut = kMaxStem;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return "." + stem + ".";
}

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

void CBlockWriter::Write(std::string_view bytes) {
    m_size += bytes.size();
    m_checksum.Add(bytes);
    if (m_block.size() + bytes.size() < kBlock) {
        m_block.append(bytes);
        return;
    }
    // A piece that fills the block goes out at once, not copied first.
    Finish();
    m_output(bytes);
}

void CBlockWriter::Finish() {
    if (m_block.empty()) return;
    m_output(m_block);
    m_block.clear();
}

} // namespace fileio

using namespace fileio;

CFileStamp WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
    return WriteFileAtomically(
        path, [bytes](CByteSink& sink) { sink.Write(bytes); }, access);
}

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
