// The store of generations on disk: names that sort as the generations were
// kept, a folder per document path, private folders and files, pruning by
// the rule, and the root in the user's data folder.
#include "backup/BackupStore.h"
#include "platform/FileIO.h"

#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

using namespace std::chrono;
using backup::CBackupStore;
using backup::CGeneration;
using backup::Seconds;

namespace {

// One fixed moment in whole seconds, so names and times can be compared exactly. Its month and
// second have a single digit, so the zero padding in a name shows.
const Seconds kNow = sys_days(2024y / 3 / 13) + hours(12) + minutes(30) + seconds(5);

// Binary mode keeps every byte as stored. A file that can't be opened reads as an empty string, so
// an expected text that isn't empty also proves the file is there.
std::string Contents(const std::string& path) {
    std::ifstream in(PathOfUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next call. The folder must already exist; none is made here.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary) << bytes;
}

} // namespace

TEST(GenerationName, IsTheTimeInUtcAndTheSequenceAndReadsBack) {
    EXPECT_EQ(backup::GenerationName(kNow, 0), "20240313T123005Z-00.vmr");
    EXPECT_EQ(backup::GenerationName(kNow, 7), "20240313T123005Z-07.vmr");
    const auto key = backup::ParseGenerationName("20240313T123005Z-07.vmr");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->time, kNow);
    EXPECT_EQ(key->sequence, 7);
    EXPECT_EQ(backup::IsoTime(kNow), "2024-03-13T12:30:05Z");
}

TEST(GenerationName, NoOtherNameIsAGeneration) {
    // Each name breaks the form in its own way: another extension, month 13, 30 February, hour 24,
    // a letter in the sequence, three digits in it, a dot before and a suffix after a good name, a
    // plain file, nothing at all.
    for (const char* name :
         {"20240313T123005Z-07.vmo", "20241313T123005Z-00.vmr", "20240230T123005Z-00.vmr", "20240313T243005Z-00.vmr",
          "20240313T123005Z-0x.vmr", "20240313T123005Z-000.vmr", ".20240313T123005Z-00.vmr.AbCdEf", "notes.txt", ""})
        EXPECT_FALSE(backup::ParseGenerationName(name)) << name;
}

TEST(GenerationName, NamesSortAsTheGenerationsWereKept) {
    // Names compare as text, so 09 comes before 10 only because the sequence is padded to two
    // digits.
    EXPECT_LT(backup::GenerationName(kNow, 9), backup::GenerationName(kNow, 10));
    // The time stands before the sequence, so 12:30:05 with 99 still sorts below 12:30:06 with 00.
    EXPECT_LT(backup::GenerationName(kNow, 99), backup::GenerationName(kNow + seconds(1), 0));
}

TEST(BackupStore, AFolderPerDocumentPathNamedAfterTheFile) {
    TempFolder dir;
    const CBackupStore store(dir / "backups");
    const std::string a = store.FolderOf(dir / "one/手帳.vmr");
    EXPECT_EQ(PathOfUtf8(a).parent_path(), PathOfUtf8(dir / "backups"));
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // tests the prefix and leaves open what follows the dash.
    EXPECT_EQ(Utf8OfPath(PathOfUtf8(a).filename()).rfind("手帳.vmr-", 0), 0u) << a;
    EXPECT_NE(a, store.FolderOf(dir / "two/手帳.vmr"));        // the same name elsewhere
    EXPECT_EQ(a, store.FolderOf(dir / "one/./x/../手帳.vmr")); // the same file spelt otherwise
    // What no file system takes in a name is replaced.
    EXPECT_EQ(Utf8OfPath(PathOfUtf8(store.FolderOf(dir / "a|b*c?.vmr")).filename()).rfind("a_b_c_.vmr-", 0), 0u);
}

TEST(BackupStore, KeepsBytesAsGenerationsListedNewestFirst) {
    TempFolder dir;
    const CBackupStore store(dir / "data/backups");
    const std::string document = dir / "book.vmr";
    EXPECT_TRUE(store.Generations(document).empty()); // no folder yet
    const CGeneration first = store.Keep(document, "first", kNow);
    // The length is given because the literal holds a zero byte; without it the string would end
    // after "sec".
    const CGeneration second = store.Keep(document, std::string("sec\0ond", 7), kNow); // the same second
    // A new second starts again at sequence 0.
    const CGeneration third = store.Keep(document, "third", kNow + seconds(1));
    EXPECT_EQ(first.sequence, 0);
    EXPECT_EQ(second.sequence, 1);
    EXPECT_EQ(third.sequence, 0);

    const std::vector<CGeneration> listed = store.Generations(document);
    // Stops the test here on a wrong count, as the lines below index the list.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].path, third.path);
    EXPECT_EQ(listed[1].path, second.path);
    EXPECT_EQ(listed[2].path, first.path);
    EXPECT_EQ(listed[1].size, 7u);
    EXPECT_EQ(listed[1].time, kNow);
    EXPECT_EQ(Contents(second.path), std::string("sec\0ond", 7));
    EXPECT_EQ(Contents(first.path), "first");
}

TEST(BackupStore, OtherFilesInTheFolderAreNoGenerations) {
    TempFolder dir;
    const CBackupStore store(dir / "backups");
    const std::string document = dir / "book.vmr";
    store.Keep(document, "kept", kNow);
    // Works only after Keep, which has made the document's folder.
    Write(store.FolderOf(document) + "/notes.txt", "mine");
    // The name is a valid one, but it belongs to a folder, so the name alone must not make a
    // generation.
    std::filesystem::create_directory(PathOfUtf8(store.FolderOf(document) + "/20240101T000000Z-00.vmr"));
    ASSERT_EQ(store.Generations(document).size(), 1u);
}

TEST(BackupStore, AFileInPlaceOfTheFolderFailsNamingIt) {
    TempFolder dir;
    Write(dir / "data", "not a folder");
    const CBackupStore store(dir / "data/backups");
    try {
        store.Keep(dir / "book.vmr", "bytes", kNow);
        FAIL() << "kept";
    } catch (const CFileException& e) {
        // The text sought is also the start of the longer path to the backups folder, so a message
        // naming either one passes.
        EXPECT_NE(std::string(e.what()).find(dir / "data"), std::string::npos) << e.what();
    }
}

TEST(BackupStore, PruneRemovesWhatTheRuleNoLongerKeeps) {
    TempFolder dir;
    const CBackupStore store(dir / "backups");
    const std::string document = dir / "book.vmr";
    const CGeneration old = store.Keep(document, "a year ago", kNow - days(365));
    // All in one second, so they take the sequences 0 to 21; the newest twenty are then 2 to 21.
    for (int i = 0; i < 22; ++i) store.Keep(document, "now", kNow);
    store.Prune(document, kNow, seconds(0));
    const std::vector<CGeneration> left = store.Generations(document);
    ASSERT_EQ(left.size(), 20u);
    EXPECT_EQ(left.front().sequence, 21); // the newest stay
    EXPECT_EQ(left.back().sequence, 2);
    EXPECT_FALSE(std::filesystem::exists(PathOfUtf8(old.path)));
}

#if !defined(_WIN32)
TEST(BackupStore, FoldersAndGenerationsAreTheUsersAlone) {
    TempFolder dir;
    // The mask belongs to the whole process, so it is put back as soon as the folders and the file
    // are made.
    const mode_t mask = ::umask(0); // the most open the user's mask could make them
    const CBackupStore store(dir / "data/kirobun/backups");
    const CGeneration kept = store.Keep(dir / "book.vmr", "private", kNow);
    ::umask(mask);
    auto modeOf = [](const std::string& path) {
        // Zeroed first, so a path that can't be read gives mode 0 and fails the comparison.
        struct stat status {};
        ::stat(path.c_str(), &status);
        // Drops the file type bits, leaving the permissions.
        return status.st_mode & 0777;
    };
    EXPECT_EQ(modeOf(dir / "data"), 0700u);
    EXPECT_EQ(modeOf(dir / "data/kirobun"), 0700u);
    EXPECT_EQ(modeOf(dir / "data/kirobun/backups"), 0700u);
    EXPECT_EQ(modeOf(store.FolderOf(dir / "book.vmr")), 0700u);
    EXPECT_EQ(modeOf(kept.path), 0600u);
}

TEST(BackupStore, TheRootIsInTheUsersDataFolder) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // Copied because setting the variable later may invalidate the pointer; afterwards the pointer
    // only tells whether the variable was set.
    const std::string saved = savedData ? savedData : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* data;
        std::string root;
    };
    // Only an absolute path is taken from the variable; a relative one counts as if it were unset.
    const Case cases[] = {
        {"/data/of/user", "/data/of/user/kirobun/暦丸/backups"},
        {"relative/folder", home + "/.local/share/kirobun/暦丸/backups"},
        {nullptr, home + "/.local/share/kirobun/暦丸/backups"},
    };
    for (const Case& c : cases) {
        if (c.data)
            ::setenv("XDG_DATA_HOME", c.data, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // A failed expectation lets the loop go on, so the variable is still restored below.
        EXPECT_EQ(backup::DefaultBackupRoot(), c.root) << (c.data ? c.data : "unset");
    }
    if (savedData)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
#else
TEST(BackupStore, TheRootIsInTheLocalApplicationData) {
    const std::string local = Utf8OfPath(std::filesystem::path(::_wgetenv(L"LOCALAPPDATA")));
    // Compared as paths, not text, so either kind of separator matches.
    EXPECT_EQ(PathOfUtf8(backup::DefaultBackupRoot()), PathOfUtf8(local) / PathOfUtf8("kirobun/暦丸/backups"));
}
#endif
