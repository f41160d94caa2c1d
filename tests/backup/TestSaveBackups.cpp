// The step before a save: what the file held becomes a generation, nothing
// is kept when nothing would be lost, and a backup that fails is told once
// for a run of failures.
#include "backup/SaveBackups.h"

#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace std::chrono;
using backup::CSaveBackups;

namespace {

const backup::Seconds kNow = sys_days(2024y / 3 / 13) + hours(12);

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary) << bytes;
}

struct SaveBackupsTest : ::testing::Test {
    TempFolder dir;
    std::string document = dir / "book.vmr";
    CSaveBackups backups;
    void SetUp() override { backups.SetRoot(dir / "backups"); }
    std::size_t Generations() const { return backup::CBackupStore(dir / "backups").Generations(document).size(); }
};

} // namespace

TEST_F(SaveBackupsTest, KeepsTheFileAsItWasBeforeTheSave) {
    Write(document, "old");
    EXPECT_EQ(backups.BeforeSave(document, "new", kNow), std::nullopt);
    ASSERT_EQ(Generations(), 1u);
    EXPECT_EQ(backup::CBackupStore(dir / "backups").Generations(document)[0].size, 3u);
}

TEST_F(SaveBackupsTest, NothingIsKeptWhereNothingWouldBeLost) {
    EXPECT_EQ(backups.BeforeSave(document, "new", kNow), std::nullopt); // no file yet
    Write(document, "same");
    EXPECT_EQ(backups.BeforeSave(document, "same", kNow), std::nullopt); // a save that changes nothing
    EXPECT_EQ(Generations(), 0u);

    CSaveBackups none; // no root: the command line's documents
    Write(document, "old");
    EXPECT_EQ(none.BeforeSave(document, "new", kNow), std::nullopt);
    EXPECT_EQ(Generations(), 0u);
}

TEST_F(SaveBackupsTest, AFailureIsToldOnceUntilABackupWorksAgain) {
    Write(document, "old");
    Write(dir / "blocked", "a file where a folder must go");
    backups.SetRoot(dir / "blocked/backups");
    const auto first = backups.BeforeSave(document, "new", kNow);
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("バックアップ"), std::string::npos) << *first;
    EXPECT_NE(first->find(dir / "blocked"), std::string::npos) << *first; // names the folder
    EXPECT_EQ(backups.BeforeSave(document, "newer", kNow), std::nullopt); // not again

    backups.SetRoot(dir / "backups");
    EXPECT_EQ(backups.BeforeSave(document, "new", kNow), std::nullopt);
    EXPECT_EQ(Generations(), 1u);
    backups.SetRoot(dir / "blocked/backups");
    EXPECT_TRUE(backups.BeforeSave(document, "new", kNow)); // failing anew after it worked
}
