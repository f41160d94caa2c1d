// Saving: the file on disk is the document's image, and a failed save never
// costs the old file.
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace test_support;

namespace {

// AddDayTitle() marks the document modified, and the tests depend on that when they check the flag
// after a save. With larger numbers key3 counts on past 31; those records serve to give the file
// its size, not to be real dates.
void AddRecords(CVemoraDoc& doc, int titles) {
    for (int day = 1; day <= titles; ++day) {
        CText title;
        title.key1 = 2024;
        title.key2 = 1;
        title.key3 = day;
        title.text = CString("title of the day");
        doc.records.AddDayTitle(title);
    }
}

} // namespace

TEST(DocumentSave, WritesTheImageTakesThePathAndClearsTheFlag) {
    TempFolder dir;
    TestDoc t;
    AddRecords(t.doc, 3);
    const std::string path = dir / "new.vmr";
    ASSERT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_EQ(ReadFile(path), Save(t.doc));
    EXPECT_EQ(t.doc.GetPathName(), path);
    EXPECT_FALSE(t.doc.IsModified());
    EXPECT_TRUE(t.prompt.asked.empty());
}

TEST(DocumentSave, FailureKeepsTheOldFileTheFlagAndThePath) {
    TempFolder dir;
    WriteFile(dir / "plain", "x");
    struct Case {
        const char* what;
        std::string target;
    };
    const Case cases[] = {
        {"folder missing", dir / "gone/a.vmr"},
        {"parent is a file", dir / "plain/a.vmr"},
    };
    for (const Case& c : cases) {
        TestDoc t;
        AddRecords(t.doc, 1);
        t.doc.SetPathName("/home/user/old.vmr");
        EXPECT_FALSE(t.doc.OnSaveDocument(c.target)) << c.what;
        EXPECT_TRUE(t.doc.IsModified()) << c.what;
        EXPECT_EQ(t.doc.GetPathName(), "/home/user/old.vmr") << c.what;
        ASSERT_EQ(t.prompt.asked.size(), 1u) << c.what;
        EXPECT_NE(t.prompt.asked[0].find(c.target), std::string::npos) << t.prompt.asked[0];
    }
    // A save does not create missing folders on the way to its target.
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

TEST(DocumentSave, DiskFullHalfWayLeavesTheOldFileByteIdentical) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    TestDoc older;
    AddRecords(older.doc, 2);
    ASSERT_TRUE(older.doc.OnSaveDocument(path));
    const std::string oldBytes = ReadFile(path);

    TestDoc t;
    ASSERT_TRUE(t.doc.OnOpenDocument(path));
    AddRecords(t.doc, 200);
    // A title takes 2 bytes of tag, 20 of ints, 1 of length and 16 of text, 39 together. 200 of
    // them need 7800 bytes, so the save is bound to hit the limit of 4096 partway.
    ASSERT_GT(Save(t.doc).size(), 4096u);
    {
        // The limit holds until the end of this block, so the second attempt further down runs
        // without it.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(t.doc.OnSaveDocument(path));
    }
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(dir.EntryCount(), 1); // no temporary file left behind
    EXPECT_TRUE(t.doc.IsModified());
    ASSERT_EQ(t.prompt.asked.size(), 1u);
    EXPECT_NE(t.prompt.asked[0].find(path), std::string::npos) << t.prompt.asked[0];

    // Once there is room again, the same save succeeds.
    EXPECT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_EQ(ReadFile(path), Save(t.doc));
}

// A save larger than the blocks it is written in: the file holds exactly the
// image, across block boundaries and a memo longer than a block; and a disk
// that fills after the first blocks have gone out still costs nothing.
TEST(DocumentSave, ASaveWrittenInManyBlocksIsTheImageOrNothing) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    WriteFile(path, "the old file");
    TestDoc t;
    AddRecords(t.doc, 31);
    CText text;
    text.text = CString("a title of the day");
    for (int i = 0; i < 20000; ++i) {
        // 372 is 12 months of 31 days, so the loop walks through invented dates without repeating
        // one: i = 400 gives year 2001, month 400 / 31 % 12 + 1 = 1 and day 400 % 31 + 1 = 29.
        text.key1 = 2000 + i / 372;
        text.key2 = i / 31 % 12 + 1;
        text.key3 = i % 31 + 1;
        t.doc.records.dayTitleList.AddTail(std::make_unique<CText>(text));
    }
    text.text = CString(std::string(300 * 1024, 'm'));
    t.doc.records.dayMemoList.AddTail(std::make_unique<CText>(text));
    const std::string image = Save(t.doc);
    // 20000 titles of 41 bytes are 820000 bytes and the memo adds 307200, which is more than
    // 1048576. The limit of 716800 bytes below is therefore reached among the titles, before the
    // memo.
    ASSERT_GT(image.size(), 1024u * 1024);
    {
        FileSizeLimit limit(700 * 1024);
        EXPECT_FALSE(t.doc.OnSaveDocument(path));
    }
    EXPECT_EQ(ReadFile(path), "the old file");
    EXPECT_EQ(dir.EntryCount(), 1);

    ASSERT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_EQ(ReadFile(path), image);
    EXPECT_FALSE(t.doc.IsModified());
}

TEST(DocumentSave, AFolderOrFileTheUserMayNotWriteKeepsTheOldFile) {
    namespace fs = std::filesystem;
    TempFolder dir;
    // The save below runs as an ordinary user, who needs access to this folder. Root would pass
    // over the permission bits, and the save would not be refused.
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directory(dir / "locked");
    const std::string inLockedFolder = dir / "locked/diary.vmr";
    // The folder of this file stays writable, and on a POSIX system a file can be replaced there
    // by renaming another over it, whatever its own permissions. The save has to respect the
    // read-only file itself.
    const std::string readOnlyFile = dir / "read-only.vmr";
    const std::string oldBytes = ReadFile(Fixture("all-records.vmr"));
    for (const std::string& path : {inLockedFolder, readOnlyFile}) {
        WriteFile(path, oldBytes);
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // The folder is locked after its file has been written, since read and execute permission
    // alone allow no new entries.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    for (const std::string& path : {inLockedFolder, readOnlyFile}) {
        TestDoc t;
        AddRecords(t.doc, 1);
        t.doc.SetPathName("/home/user/old.vmr");
        // An empty result means that the user could not be switched, which is kept apart from a
        // save that was not refused as it should be.
        const auto refused = AsOrdinaryUser([&] {
            return !t.doc.OnSaveDocument(path) && t.doc.IsModified() && t.doc.GetPathName() == "/home/user/old.vmr" &&
                   t.prompt.asked.size() == 1 && t.prompt.asked[0].find(path) != std::string::npos;
        });
        ASSERT_TRUE(refused.has_value()) << "cannot run as an ordinary user here";
        EXPECT_TRUE(*refused) << path;
        EXPECT_EQ(ReadFile(path), oldBytes) << path;
    }
    // Write permission is given back so that the file in the folder can be deleted.
    fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(DocumentSave, AFileRoundTripsByteForByteWithWhatFollowsTheDocument) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    std::string tail(100 * 1024, '\0');
    // i * 7 cut to a byte runs through all 256 values before it repeats, zero included: i = 37
    // gives 259, which becomes 3.
    for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<char>(i * 7);
    const std::string bytes = ReadFile(Fixture("all-records.vmr")) + tail;
    WriteFile(path, bytes);
    TestDoc t;
    ASSERT_TRUE(t.doc.OnOpenDocument(path));
    ASSERT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(DocumentSave, AFileAnotherProgramChangedIsReplacedOnlyWhenTheUserSaysSo) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    WriteFile(path, ReadFile(Fixture("all-records.vmr")));
    TestDoc t;
    ASSERT_TRUE(t.doc.OnOpenDocument(path));
    AddRecords(t.doc, 1);
    // The question says that another program has changed the file and asks whether to overwrite
    // it.
    const std::string question = "message:ファイルがほかのプログラムで変更されています。上書きしますか？";

    // Unchanged on disk: saved without a question.
    ASSERT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_TRUE(t.prompt.asked.empty());

    // Changed by another program: Cancel keeps its bytes and the changes.
    AddRecords(t.doc, 1);
    const std::string theirs = ReadFile(Fixture("empty.vmr"));
    WriteFile(path, theirs);
    t.prompt.messageAnswers = {CPrompt::answerCancel};
    EXPECT_FALSE(t.doc.OnSaveDocument(path));
    EXPECT_EQ(t.prompt.asked, std::vector<std::string>{question});
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_TRUE(t.doc.IsModified());

    // OK replaces them; the next save, with nothing changed, asks no more.
    t.prompt.asked.clear();
    t.prompt.messageAnswers = {CPrompt::answerOk};
    EXPECT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_EQ(t.prompt.asked, std::vector<std::string>{question});
    EXPECT_EQ(ReadFile(path), Save(t.doc));
    t.prompt.asked.clear();
    // The document takes its own last save as the known state of the file, so that save is not
    // mistaken for a change by another program.
    EXPECT_TRUE(t.doc.OnSaveDocument(path));
    EXPECT_TRUE(t.prompt.asked.empty());

    // Saving under another name asks nothing about this file.
    WriteFile(path, theirs);
    EXPECT_TRUE(t.doc.OnSaveDocument(dir / "other.vmr"));
    EXPECT_TRUE(t.prompt.asked.empty());
}
