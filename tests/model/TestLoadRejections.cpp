// Damaged and hostile files: each is refused with its reason, and the document
// that was open stays exactly as it was.
#include "tests/support/UnattendedDocument.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/FileImage.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace test_support;

namespace {

// A document with a record in a list, a path and the given modified flag.
void Prepare(TestDoc& t, bool modified) {
    CText title;
    title.key1 = 2024;
    title.text = CString("keep");
    t.doc.records.AddDayTitle(title);
    t.doc.records.restDays = {0, 1, 1, 1, 1, 1, 1};
    t.doc.records.holidayRest = 0;
    t.doc.SetPathName("/home/user/old.vmr");
    t.doc.SetModifiedFlag(modified);
}

struct Rejection {
    const char* file;
    CArchiveException::Cause cause;
};

const Rejection kRejections[] = {
    {"reject-ends-early.vmr", CArchiveException::endOfFile},
    {"reject-ends-in-rest-days.vmr", CArchiveException::endOfFile},
    {"hostile-count.vmr", CArchiveException::endOfFile},
    {"hostile-string.vmr", CArchiveException::endOfFile},
    {"reject-unknown-class.vmr", CArchiveException::unknownClass},
    {"reject-long-class-name.vmr", CArchiveException::unknownClass},
    {"reject-schema.vmr", CArchiveException::badSchema},
    {"reject-class-index.vmr", CArchiveException::badClassIndex},
    {"reject-big-class-index.vmr", CArchiveException::badClassIndex},
    {"reject-wrong-class.vmr", CArchiveException::wrongClass},
    {"reject-wrong-class-index.vmr", CArchiveException::wrongClass},
    {"reject-null-tag.vmr", CArchiveException::badReference},
    {"reject-back-reference.vmr", CArchiveException::badReference},
    {"reject-big-back-reference.vmr", CArchiveException::badReference},
};

} // namespace

TEST(LoadRejections, EachFixtureFailsWithItsReason) {
    for (const Rejection& r : kRejections) {
        const std::string bytes = ReadFile(Fixture(r.file));
        ASSERT_FALSE(bytes.empty()) << r.file;
        CArchive ar{std::string_view(bytes)};
        try {
            ReadDocumentStream(ar, true);
            ADD_FAILURE() << r.file << " loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.cause(), r.cause) << r.file << ": " << e.what();
        }
    }
}

TEST(LoadRejections, OpenReportsTheFileAndReasonAndChangesNothing) {
    for (const Rejection& r : kRejections) {
        for (bool modified : {false, true}) {
            TestDoc t;
            Prepare(t, modified);
            const std::string before = Save(t.doc);
            const std::string path = Fixture(r.file);

            EXPECT_FALSE(t.doc.OnOpenDocument(path)) << r.file;
            EXPECT_EQ(Save(t.doc), before) << r.file;
            EXPECT_EQ(t.doc.records.restDays[0], 0) << r.file;
            EXPECT_EQ(t.doc.GetPathName(), "/home/user/old.vmr") << r.file;
            EXPECT_EQ(t.doc.IsModified(), modified) << r.file;
            ASSERT_EQ(t.prompt.asked.size(), 1u) << r.file;
            const std::string& message = t.prompt.asked[0];
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(CArchiveException::Describe(r.cause)), std::string::npos) << message;
        }
    }
}

TEST(LoadRejections, AFileThatCannotBeReadChangesNothing) {
    TempFolder dir;
    for (const std::string& path : {dir / "missing.vmr", dir.path().string()}) {
        TestDoc t;
        Prepare(t, true);
        const std::string before = Save(t.doc);
        EXPECT_FALSE(t.doc.OnOpenDocument(path));
        EXPECT_EQ(Save(t.doc), before);
        EXPECT_EQ(t.doc.GetPathName(), "/home/user/old.vmr");
        EXPECT_TRUE(t.doc.IsModified());
        ASSERT_EQ(t.prompt.asked.size(), 1u);
        EXPECT_NE(t.prompt.asked[0].find(path), std::string::npos) << t.prompt.asked[0];
    }
}

TEST(LoadRejections, ASuccessfulOpenReplacesRecordsAndClearsTheFlag) {
    TestDoc t;
    Prepare(t, true);
    const std::string path = Fixture("all-records.vmr");
    ASSERT_TRUE(t.doc.OnOpenDocument(path));
    EXPECT_EQ(Save(t.doc), ReadFile(path));
    EXPECT_EQ(t.doc.GetPathName(), path);
    EXPECT_FALSE(t.doc.IsModified());
    EXPECT_TRUE(t.prompt.asked.empty());
}

TEST(LoadRejections, AnEmptyFileOpensAsAnEmptyDocument) {
    TempFolder dir;
    const std::string path = dir / "empty.vmr";
    WriteFile(path, "");
    TestDoc t;
    Prepare(t, true);
    ASSERT_TRUE(t.doc.OnOpenDocument(path));
    EXPECT_TRUE(t.doc.records.dayTitleList.IsEmpty());
    EXPECT_EQ(t.doc.records.restDays[1], 1); // nothing was read, so nothing else changes
    EXPECT_EQ(t.doc.GetPathName(), path);
    EXPECT_FALSE(t.doc.IsModified());
}

TEST(LoadRejections, LockRefusedDuringOpenChangesNothing) {
    TestDoc t;
    Prepare(t, true);
    t.doc.settings.securityOn = 1;
    t.prompt.lockAnswers.push_back({false, {}});
    const std::string before = Save(t.doc);
    EXPECT_FALSE(t.doc.OnOpenDocument(Fixture("all-records.vmr")));
    EXPECT_EQ(Save(t.doc), before);
    EXPECT_TRUE(t.doc.IsModified());
    EXPECT_EQ(t.prompt.asked.back(), "message:ｾｷｭﾘﾃｨ機能によりﾌｧｲﾙは開かれません！");

    t.prompt.lockAnswers.push_back({true, CString("user")});
    EXPECT_TRUE(t.doc.OnOpenDocument(Fixture("all-records.vmr")));
    EXPECT_EQ(t.doc.records.jikokuList.GetCount(), 2);
}
