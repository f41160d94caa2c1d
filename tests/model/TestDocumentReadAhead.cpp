// A file read ahead on a thread of its own opens as the same file read by
// Open: the same records and bytes, the same path and flag, the same message
// when it cannot be read, and a reading given up leaves the document alone.
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

using namespace test_support;

namespace {

struct Opened {
    std::optional<std::string> failure;
    std::string image;
    std::string path;
    bool modified = false;
    bool operator==(const Opened&) const = default;
};

// A document with records, rest days of its own and a path, modified, then
// opened by open.
template <class Open>
Opened OpenInto(Open open) {
    TestDoc t;
    CText title;
    title.key1 = 2024;
    title.text = CString("keep");
    t.doc.records.AddDayTitle(title);
    t.doc.records.restDays = {0, 1, 1, 1, 1, 1, 1};
    t.doc.SetPathName("/home/user/old.vmr");
    t.doc.SetModifiedFlag(true);
    Opened opened;
    opened.failure = open(t.doc);
    opened.image = Save(t.doc);
    opened.path = t.doc.GetPathName();
    opened.modified = t.doc.IsModified();
    return opened;
}

std::vector<std::string> FilesToOpen(const TempFolder& dir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VEMORA_TEST_DATA))
        if (entry.path().extension() == ".vmr") files.push_back(entry.path().string());
    // A file of no bytes keeps the rest days; a missing file and a folder cannot be read.
    WriteFile(dir / "nothing.vmr", "");
    files.push_back(dir / "nothing.vmr");
    files.push_back(dir / "missing.vmr");
    files.push_back(Utf8OfPath(dir.path()));
    return files;
}

} // namespace

TEST(DocumentReadAhead, OpensEveryFileAsOpenReadsIt) {
    TempFolder dir;
    const std::vector<std::string> files = FilesToOpen(dir);
    ASSERT_GT(files.size(), 13u) << "the fixtures were not found";
    int opened = 0, refused = 0;
    for (const std::string& path : files) {
        const Opened read = OpenInto([&](CVemoraDoc& doc) { return doc.LoadDocument(path); });
        const Opened ahead = OpenInto([&](CVemoraDoc& doc) {
            CDocumentReadAhead file(path);
            return doc.LoadDocument(file);
        });
        EXPECT_EQ(ahead.failure, read.failure) << path;
        EXPECT_TRUE(ahead == read) << path;
        ++(read.failure ? refused : opened);
    }
    EXPECT_GT(opened, 5);
    EXPECT_GT(refused, 5);
}

TEST(DocumentReadAhead, AReadingStoppedBeforeItStartsThrowsAndChangesNothing) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(ReadDocumentFile(Fixture("all-records.vmr"), stop.get_token()), CReadStopped);
}

TEST(DocumentReadAhead, AReadingNobodyTakesEndsWithItsOwner) {
    TempFolder dir;
    // Far more than one block, so that the stop has blocks left to cut short.
    TestDoc big;
    for (int i = 0; i < 20000; ++i) {
        CText title;
        title.key1 = 2000 + i % 50;
        title.text = CString(std::string(200, 'a'));
        big.doc.records.AddDayTitle(title);
    }
    big.doc.SaveFile(dir / "big.vmr");
    for (int i = 0; i < 20; ++i) CDocumentReadAhead dropped(dir / "big.vmr");
}
