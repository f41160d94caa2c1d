// The generations a save keeps of the file it replaces, and a generation
// loaded back in place of the records: its content saved over the file
// again, a damaged one refused with the document as it was.
#include "model/GenerationSummary.h"
#include "model/SettingsStore.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace test_support;

namespace {

// Reads in binary so that line ends are not translated. A file that cannot be opened gives an
// empty string, not an error.
std::string Contents(const std::string& path) {
    std::ifstream in(PathOfUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the bytes are in the file before the next line runs. A failed open is not reported.
void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Year and month are fixed, so titles differ by their day; a new day changes the bytes of the next
// save.
void AddTitle(CVemoraDoc& doc, int day, const char* text) {
    CText title;
    title.key1 = 2024;
    title.key2 = 5;
    title.key3 = day;
    title.text = CString(text);
    doc.records.AddDayTitle(title);
}

// Each test works on its own copy of a fixture file, with the backups in the same temporary
// folder. The folder is declared first because the paths are built from it, and it is destroyed
// last, after the document.
struct BackupGenerationsTest : ::testing::Test {
    TempFolder dir;
    TestDoc t;
    std::string document = dir / "book.vmr";
    std::string root = dir / "backups";

    void SetUp() override {
        t.doc.SetBackupRoot(root);
        std::filesystem::copy_file(PathOfUtf8(Fixture("all-records.vmr")), PathOfUtf8(document));
        ASSERT_TRUE(t.doc.OnOpenDocument(document));
    }
    // Looks in the folder anew at each call, so a list fetched earlier does not show later saves.
    // The newest generation comes first.
    std::vector<backup::CGeneration> Generations() const { return backup::CBackupStore(root).Generations(document); }
};

} // namespace

TEST_F(BackupGenerationsTest, EachSaveKeepsTheFileItReplacedByteForByte) {
    std::vector<std::string> replaced;
    for (int day = 1; day <= 3; ++day) {
        // Taken before the save, this is the content that the save is about to replace and so has
        // to keep.
        replaced.push_back(Contents(document));
        AddTitle(t.doc, day, "another day");
        ASSERT_TRUE(t.doc.OnSaveDocument(document));
        EXPECT_EQ(t.doc.TakeBackupWarning(), std::nullopt);
    }
    const std::vector<backup::CGeneration> generations = Generations();
    ASSERT_EQ(generations.size(), 3u);
    // The list runs newest first and replaced runs oldest first: replaced[0], the opened file, is
    // matched with generations[2].
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Contents(generations[2 - i].path), replaced[i]) << i;
}

TEST_F(BackupGenerationsTest, ASaveOfTheSameBytesKeepsNothing) {
    ASSERT_TRUE(t.doc.OnSaveDocument(document)); // the opened file, unchanged
    EXPECT_TRUE(Generations().empty());
    AddTitle(t.doc, 9, "changed");
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    // Of the three saves only the middle one replaced different bytes, so one generation is kept.
    EXPECT_EQ(Generations().size(), 1u);
}

TEST_F(BackupGenerationsTest, TheFirstGenerationLoadedAndSavedPutsItsContentBack) {
    const std::string original = Contents(document);
    for (int day = 1; day <= 2; ++day) {
        AddTitle(t.doc, day, "later");
        ASSERT_TRUE(t.doc.OnSaveDocument(document));
    }
    // After two saves the last entry is the file as first opened. The content with both titles is
    // only in the document's file so far; it becomes a generation when the save below replaces it.
    const std::string oldest = Generations().back().path;
    const std::string latest = Contents(document);

    // An empty result means success; a failure returns its text, as the damaged file below does.
    EXPECT_EQ(t.doc.LoadGeneration(oldest), std::nullopt);
    EXPECT_EQ(t.doc.GetPathName(), document); // bound to the document's file
    EXPECT_TRUE(t.doc.IsModified());          // so that quitting asks to save
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    EXPECT_TRUE(t.prompt.asked.empty()); // the document's own file: no question of changes elsewhere
    EXPECT_EQ(Contents(document), original);
    // That save kept what it replaced, too.
    EXPECT_EQ(Contents(Generations().front().path), latest);
}

TEST_F(BackupGenerationsTest, ADamagedGenerationLeavesTheDocumentAsItWas) {
    // An unsaved title makes the state worth guarding: a load that replaced the records before
    // failing would change the count.
    AddTitle(t.doc, 1, "unsaved");
    const int titles = t.doc.records.dayTitleList.GetCount();
    const std::string damaged = dir / "damaged.vmr";
    // The broken bytes are stored under a name of their own, so the failure text can be checked
    // for the path that was passed in.
    Write(damaged, Contents(Fixture("reject-ends-early.vmr")));
    const auto failure = t.doc.LoadGeneration(damaged);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(damaged), std::string::npos) << *failure;
    EXPECT_EQ(t.doc.records.dayTitleList.GetCount(), titles);
    EXPECT_EQ(t.doc.GetPathName(), document);
    EXPECT_TRUE(t.doc.IsModified());
}

TEST_F(BackupGenerationsTest, AnUnwritableBackupFolderStillLetsTheSaveSucceed) {
    // A plain file takes the place of the parent folder, so the backup folder below it cannot be
    // created.
    Write(dir / "blocked", "a file where the folder should be");
    t.doc.SetBackupRoot(dir / "blocked/backups");
    AddTitle(t.doc, 1, "saved anyway");
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    EXPECT_FALSE(t.doc.IsModified());
    // The file holds the complete new image, so the failed backup did not cut the save short.
    EXPECT_EQ(Contents(document), t.doc.FileImage());
    const auto warning = t.doc.TakeBackupWarning();
    ASSERT_TRUE(warning);
    EXPECT_NE(warning->find(dir / "blocked"), std::string::npos) << *warning;
    EXPECT_TRUE(t.prompt.asked.empty()); // no message box stops the save

    // Another change gives the second save different bytes to replace, so it meets the blocked
    // folder again.
    AddTitle(t.doc, 2, "and again");
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    EXPECT_EQ(t.doc.TakeBackupWarning(), std::nullopt); // told once
}

TEST_F(BackupGenerationsTest, TheSettingOffKeepsNone) {
    // A changed copy is applied against the current settings, as the sheet does; the profile and
    // the next save must both follow it.
    CSettings values = t.doc.settings;
    values.backup = 0;
    ApplySheetSettings(t.doc.profile(), t.doc.settings, values);
    EXPECT_EQ(ReadSettings(t.profile).backup, 0);
    AddTitle(t.doc, 1, "no backup");
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    EXPECT_TRUE(Generations().empty());
}

TEST_F(BackupGenerationsTest, SummariesCountTheRecordsOfEachGeneration) {
    AddTitle(t.doc, 1, "one more");
    ASSERT_TRUE(t.doc.OnSaveDocument(document));
    // Placed in the document's own backup folder, the damaged file is listed like any generation.
    // Its name sorts it behind the one just kept, hence index 1 below.
    Write(backup::CBackupStore(root).FolderOf(document) + "/20200101T000000Z-00.vmr", "damaged");
    const std::vector<CGenerationSummary> summaries = SummarizeGenerations(backup::CBackupStore(root), document);
    ASSERT_EQ(summaries.size(), 2u);
    // The kept generation is the file from before the added title, so its counts are compared with
    // a fresh load of the fixture and not with the open document.
    TestDoc fixture;
    fixture.doc.LoadFile(Fixture("all-records.vmr"));
    ASSERT_TRUE(summaries[0].counts);
    EXPECT_EQ(*summaries[0].counts, CountRecords(fixture.doc.records));
    EXPECT_EQ(summaries[0].counts->titles, fixture.doc.records.dayTitleList.GetCount());
    // Guards against a count that is zero on both sides, which the comparison above would accept.
    EXPECT_GT(summaries[0].counts->refuellings, 0);
    // A generation that cannot be read still gets its entry, without counts but with a problem
    // text that names the file.
    EXPECT_FALSE(summaries[1].counts);
    EXPECT_NE(summaries[1].problem.find("20200101T000000Z-00.vmr"), std::string::npos) << summaries[1].problem;
}

TEST(BackupSettings, OnUnlessTheProfileSaysOffAndWrittenLastByTheSheet) {
    TestDoc t;
    EXPECT_EQ(t.doc.settings.backup, 1);
    t.profile.WriteProfileInt(profile_names::kSettings, profile_names::kBackup, 0);
    EXPECT_EQ(ReadSettings(t.profile).backup, 0);
    // The document's settings still hold 1 from before the profile was changed, while the values
    // read from it hold 0, so the two differ in the backup setting.
    ApplySheetSettings(t.doc.profile(), t.doc.settings, ReadSettings(t.profile));
    const CMemoryProfileStore::Key last{profile_names::kSettings, profile_names::kBackup};
    EXPECT_EQ(t.profile.writes().back(), last);
}
