#include "platform/FileIO.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/OrdinaryUser.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The message of the CFileException that f throws, or a failure.
template <class F>
std::string FailureOf(F f) {
    try {
        f();
    } catch (const CFileException& e) {
        return e.what();
    }
    ADD_FAILURE() << "no CFileException";
    return {};
}

} // namespace

TEST(FileIO, ReadsEveryByte) {
    TempFolder dir;
    const std::string bytes("\x00\xFF\r\n\x1A" "end", 8);
    Put(dir / "a.vmr", bytes);
    EXPECT_EQ(ReadWholeFile(dir / "a.vmr"), bytes);
}

TEST(FileIO, ReadFailuresNameTheFileAndTheReason) {
    TempFolder dir;
    const std::string missing = dir / "missing.vmr";
    std::string message = FailureOf([&] { ReadWholeFile(missing); });
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    EXPECT_NE(message.find("見つかりません"), std::string::npos) << message;

    message = FailureOf([&] { ReadWholeFile(dir.path().string()); });
    EXPECT_NE(message.find(dir.path().string()), std::string::npos) << message;
    EXPECT_NE(message.find("フォルダ"), std::string::npos) << message;
}

TEST(FileIO, WriteCreatesOrReplacesAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    WriteFileAtomically(target, "first");
    EXPECT_EQ(Contents(target), "first");
    WriteFileAtomically(target, std::string("\x00second", 7));
    EXPECT_EQ(Contents(target), std::string("\x00second", 7));
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(FileIO, ReplacingKeepsThePermissionsOfTheOldFile) {
    TempFolder dir;
    const std::string target = dir / "private.vmr";
    Put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    WriteFileAtomically(target, "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

}

TEST(FileIO, ANewFileFollowsTheFileCreationMask) {
    TempFolder dir;
    struct Case {
        mode_t mask;
        fs::perms expected;
    };
    const Case cases[] = {
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
        {077, fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const Case& c : cases) {
        const mode_t old = ::umask(c.mask);
        const std::string target = dir / ("mask" + std::to_string(c.mask) + ".vmr");
        WriteFileAtomically(target, "x");
        ::umask(old);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, c.expected) << c.mask;
    }
}

TEST(FileIO, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder dir;
    const std::string old = "the old document";
    const std::string big(4096, 'n');

    struct Case {
        const char* what;
        std::string target;
    };
    Put(dir / "plain", "a file, not a folder");
    fs::create_directory(dir / "folder");
    const Case cases[] = {
        {"folder missing", dir / "gone/a.vmr"},
        {"parent is a file", dir / "plain/a.vmr"},
        {"target is a folder", dir / "folder"},
    };
    for (const Case& c : cases) {
        const std::string message = FailureOf([&] { WriteFileAtomically(c.target, big); });
        EXPECT_NE(message.find(c.target), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("フォルダ"), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(dir.EntryCount(), 2);
    EXPECT_EQ(Contents(dir / "plain"), "a file, not a folder");

    // A disk that fills up half way through the write.
    const std::string target = dir / "a.vmr";
    Put(target, old);
    {
        FileSizeLimit limit(1024);
        const std::string message = FailureOf([&] { WriteFileAtomically(target, big); });
        EXPECT_NE(message.find(target), std::string::npos) << message;
        EXPECT_NE(message.find("大きすぎます"), std::string::npos) << message;
    }
    EXPECT_EQ(Contents(target), old);
    EXPECT_EQ(dir.EntryCount(), 3);
}

TEST(FileIO, ReadingADeviceOrPipeIsRefused) {
    TempFolder dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        const std::string message = FailureOf([&] { ReadWholeFile(path); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("通常のファイルではありません"), std::string::npos) << message;
    }
}

TEST(FileIO, SavingThroughASymbolicLinkKeepsTheLink) {
    TempFolder dir;
    const std::string real = dir / "real.vmr";
    const std::string link = dir / "link.vmr";
    Put(real, "old");
    fs::create_symlink(real, link);
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real), "new");
}

TEST(FileIO, AFileOrFolderTheUserMayNotWriteIsLeftAsItWas) {
    using fs::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms readOnlyFolder = readOnly | perms::owner_exec | perms::group_exec | perms::others_exec;
    TempFolder dir;
    fs::permissions(dir.path(), perms::all);
    const std::string readOnlyFile = dir / "read-only.vmr";
    Put(readOnlyFile, "old");
    fs::permissions(readOnlyFile, readOnly);
    fs::create_directory(dir / "locked");
    const std::string inLockedFolder = dir / "locked/a.vmr";
    Put(inLockedFolder, "old");
    fs::permissions(inLockedFolder, readOnly | perms::owner_write | perms::group_write | perms::others_write);
    fs::permissions(dir / "locked", readOnlyFolder);

    for (const std::string& target : {readOnlyFile, inLockedFolder}) {
        const auto refused = AsOrdinaryUser([&] {
            try {
                WriteFileAtomically(target, "new");
            } catch (const CFileException& e) {
                const std::string message = e.what();
                return message.find(target) != std::string::npos &&
                       message.find("アクセスが拒否されました") != std::string::npos;
            }
            return false;
        });
        ASSERT_TRUE(refused.has_value()) << "cannot run as an ordinary user here";
        EXPECT_TRUE(*refused) << target;
        EXPECT_EQ(Contents(target), "old") << target;
    }
    const auto entries = [](const fs::path& folder) {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    EXPECT_EQ(entries(dir.path()), 2);
    EXPECT_EQ(entries(dir / "locked"), 1);
    fs::permissions(dir / "locked", perms::owner_all);
}

TEST(FileIO, ALongFileNameCanBeSaved) {
    TempFolder dir;
    // 83 full-width characters: 253 bytes of UTF-8 with the extension, a valid name.
    std::string name;
    for (int i = 0; i < 83; ++i) name += "暦";
    name += ".vmr";
    ASSERT_LE(name.size(), 255u);
    const std::string target = dir / name;
    WriteFileAtomically(target, "first");
    WriteFileAtomically(target, "second");
    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(dir.EntryCount(), 1);
}
