// Memory that runs out while a file is read or saved: the file is refused
// with a message that names it, nothing escapes to end the program, and the
// open document stays whole with its unsaved changes.
#include "AllocationHooks.h"
#include "model/OldFormatImport.h"
#include "model/VemoraDoc.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace test_support;

namespace {

// A document with a record of its own, a path and unsaved changes.
void Prepare(CVemoraDoc& doc) {
    CText title;
    title.key1 = 2024;
    title.text = CString("unsaved");
    doc.records.AddDayTitle(title);
    doc.SetPathName("/home/user/mine.vmr");
}

// Saved bytes, path and modified flag go into one string, so a single comparison shows a change in
// any of the three.
std::string Snapshot(CVemoraDoc& doc) {
    return Save(doc) + doc.GetPathName() + (doc.IsModified() ? " modified" : " unmodified");
}

// The single message of prompt names path and says the memory ran short.
void ExpectMemoryMessage(const CScriptedPrompt& prompt, const std::string& path, const std::string& what) {
    // The size is asserted because the next lines index asked[0]. A failed assertion leaves only
    // this helper, and the calling test goes on to its next round.
    ASSERT_EQ(prompt.asked.size(), 1u) << what;
    EXPECT_NE(prompt.asked[0].find(path), std::string::npos) << what << ": " << prompt.asked[0];
    EXPECT_NE(prompt.asked[0].find("メモリが足りません"), std::string::npos) << what << ": " << prompt.asked[0];
}

} // namespace

TEST(OutOfMemory, AFileLargerThanTheMemoryLeftIsRefusedAndTheDocumentKept) {
    TempFolder dir;
    const std::string path = dir / "huge.vmr";
    WriteFile(path, std::string(4 << 20, '\0')); // 4 MB; the memory gives out at 1 MB
    for (const bool import : {false, true}) {
        TestDoc t;
        Prepare(t.doc);
        t.doc.settings.securityOn = 0;
        const std::string before = Snapshot(t.doc);
        // The import takes its path from this scripted answer, while the open gets it as an
        // argument.
        t.prompt.fileAnswers = {path};
        // The document, the snapshot and the scripted answer are made before Watch, and the checks
        // run after Stop, so only the open or import itself runs against the limit of 1,048,576
        // bytes.
        allocation::Watch(1 << 20);
        const bool replaced = import ? RunOldFormatImport(t.doc) : t.doc.OnOpenDocument(path);
        allocation::Stop();
        EXPECT_FALSE(replaced) << import;
        EXPECT_EQ(Snapshot(t.doc), before) << import;
        // The import has asked one question more than the open. It is dropped so that the count of
        // one in ExpectMemoryMessage holds for both.
        if (import) t.prompt.asked.erase(t.prompt.asked.begin()); // the file question
        ExpectMemoryMessage(t.prompt, path, import ? "import" : "open");
    }
}

TEST(OutOfMemory, MemoryRunningOutAnywhereInAnOpenLeavesTheDocumentWhole) {
    const std::string path = Fixture("all-records.vmr");
    long requests = 0;
    {
        TestDoc t;
        allocation::Watch();
        ASSERT_TRUE(t.doc.OnOpenDocument(path));
        allocation::Stop();
        // A first open that succeeds gives the number of requests, which is the upper bound of the
        // loop below.
        requests = allocation::requests;
    }
    // With no requests counted, the loop would not run once and the test would pass without
    // checking anything.
    ASSERT_GT(requests, 20);
    for (long failAt = 1; failAt <= requests; ++failAt) {
        TestDoc t;
        Prepare(t.doc);
        const std::string before = Snapshot(t.doc);
        // The largest possible byte limit takes the amount of memory out of play, so the number of
        // the request alone decides where the memory fails.
        allocation::Watch(std::numeric_limits<std::size_t>::max(), failAt);
        const bool opened = t.doc.OnOpenDocument(path);
        allocation::Stop();
        const std::string what = "allocation " + std::to_string(failAt);
        // An open may succeed in spite of a failed request, but then it must have loaded
        // everything: saving the document gives back the file byte for byte.
        if (opened) {
            EXPECT_EQ(Save(t.doc), ReadFile(path)) << what;
            continue;
        }
        EXPECT_EQ(Snapshot(t.doc), before) << what;
        ExpectMemoryMessage(t.prompt, path, what);
    }
}

TEST(OutOfMemory, MemoryRunningOutAnywhereInASaveKeepsAWholeFileAndTheChanges) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    const std::string oldBytes = ReadFile(Fixture("all-records.vmr"));
    long requests = 0;
    {
        WriteFile(path, oldBytes);
        TestDoc t;
        ASSERT_TRUE(t.doc.OnOpenDocument(path));
        // The record is added after the open, since a successful open replaces what the document
        // held.
        Prepare(t.doc);
        allocation::Watch();
        ASSERT_TRUE(t.doc.OnSaveDocument(path));
        allocation::Stop();
        requests = allocation::requests;
    }
    for (long failAt = 1; failAt <= requests; ++failAt) {
        // Each round starts from the old bytes again, because the round before may have replaced
        // the file.
        WriteFile(path, oldBytes);
        TestDoc t;
        ASSERT_TRUE(t.doc.OnOpenDocument(path));
        Prepare(t.doc);
        // Prepare has set another path, so the path of the file under test is put back.
        t.doc.SetPathName(path);
        // The expected bytes are built before Watch, so that this save neither counts as a request
        // nor meets the failure.
        const std::string newBytes = Save(t.doc);
        allocation::Watch(std::numeric_limits<std::size_t>::max(), failAt);
        const bool saved = t.doc.OnSaveDocument(path);
        allocation::Stop();
        const std::string what = "allocation " + std::to_string(failAt);
        const std::string onDisk = ReadFile(path);
        // Only diary.vmr may be in the folder, whether the save succeeded or not. A working file
        // left beside it would make the count 2.
        EXPECT_EQ(dir.EntryCount(), 1) << what;
        if (saved) {
            EXPECT_EQ(onDisk, newBytes) << what;
            continue;
        }
        // The failure may strike before or after the new bytes are in place, so either whole
        // content is accepted, but no mixture. The document stays modified in both cases, so the
        // changes still count as unsaved.
        EXPECT_TRUE(onDisk == oldBytes || onDisk == newBytes) << what;
        EXPECT_TRUE(t.doc.IsModified()) << what;
        ExpectMemoryMessage(t.prompt, path, what);
    }
}
