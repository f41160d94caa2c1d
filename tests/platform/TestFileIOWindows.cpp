// Reading and saving on Windows: wide-character names, files that other
// programs hold open, read-only files and device names.
#if defined(_WIN32)

#include "platform/FileIO.h"
#include "platform/FileSystemCalls.h"
#include "tests/platform/FileTestSupport.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A handle of another program's on path, shared as given, closed when it goes.
class OtherProgramsHandle {
public:
    // share limits what later opens may do while this handle lives, and access must in turn be
    // allowed by them. OPEN_EXISTING never creates a file, so a wrong path gives
    // INVALID_HANDLE_VALUE, which valid() reports; nothing is thrown.
    OtherProgramsHandle(const std::string& path, DWORD access, DWORD share)
        : m_handle(::CreateFileW(PathOfUtf8(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~OtherProgramsHandle() {
        if (valid()) ::CloseHandle(m_handle);
    }
    // Two copies would close the same handle twice, and by then its value might belong to another
    // file.
    OtherProgramsHandle(const OtherProgramsHandle&) = delete;
    OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// The names in folder, in UTF-8.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // directory_iterator promises no order, so a result with several names must not be compared as
    // a sequence.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(Utf8OfPath(entry.path().filename()));
    return names;
}

} // namespace

TEST(FileIOWindows, AJapaneseNameIsSavedReadAndReplacedUnderItsOwnName) {
    TempFolder dir;
    const std::string folder = dir / "暦丸の書類";
    fs::create_directory(PathOfUtf8(folder));
    const std::string path = folder + "\\予定表（２０２４年）ﾒｰﾙ.vmr";
    WriteFileAtomically(path, "first");
    // The length has to be given: built from the bare literal the string would end at its leading
    // zero byte and be empty. 0x00, the six letters and 0x1A make 8 bytes. 0x1A ends a file read
    // in text mode on Windows, so both ends of the content check that it is handled as binary.
    WriteFileAtomically(path, std::string("\x00second\x1A", 8));
    EXPECT_EQ(ReadWholeFile(path), std::string("\x00second\x1A", 8));
    // Exactly one name shows that the second save replaced the first file, that no temporary one
    // stayed, and that full-width and half-width characters kept their form.
    EXPECT_EQ(NamesIn(PathOfUtf8(folder)), std::vector<std::string>{"予定表（２０２４年）ﾒｰﾙ.vmr"});

    const std::string missing = folder + "\\無い.vmr";
    const std::string message = FailureOf([&] { ReadWholeFile(missing); });
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    EXPECT_NE(message.find("見つかりません"), std::string::npos) << message;
}

TEST(FileIOWindows, ANameThatIsNotUtf8IsRefusedWithoutTouchingAnything) {
    TempFolder dir;
    // 0x97 is a continuation byte in UTF-8 and cannot begin a character, so the name is malformed
    // from its first byte on.
    const std::string path = Utf8OfPath(dir.path()) + "\\\x97\xEF\x8A\xDB.vmr"; // code page 932 bytes, not UTF-8
    for (const std::string& message :
         {FailureOf([&] { WriteFileAtomically(path, "new"); }), FailureOf([&] { ReadWholeFile(path); })})
        EXPECT_NE(message.find("ファイル名に使えない文字があります"), std::string::npos) << message;
    // No entry at all: neither a file under a garbled name nor a temporary one was made before the
    // name was refused.
    EXPECT_EQ(dir.EntryCount(), 0);
}

TEST(FileIOWindows, AReadOnlyFileIsRefusedAndKept) {
    TempFolder dir;
    const std::string path = dir / "read-only.vmr";
    Put(path, "old");
    // An assertion, because with the attribute not set the save would be expected to succeed and
    // the checks below would mean nothing.
    ASSERT_TRUE(::SetFileAttributesW(PathOfUtf8(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string message = FailureOf([&] { WriteFileAtomically(path, "new"); });
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("アクセスが拒否されました"), std::string::npos) << message;
    EXPECT_EQ(Contents(path), "old");
    // The attribute comes off again after this, since DeleteFileW refuses a read-only file.
    EXPECT_EQ(dir.EntryCount(), 1);
    ::SetFileAttributesW(PathOfUtf8(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileIOWindows, AFileAnotherProgramHoldsWithoutSharingIsRefusedAndKept) {
    TempFolder dir;
    const std::string path = dir / "in-use.vmr";
    Put(path, "old");
    struct Case {
        const char* what;
        DWORD share;
    };
    // Saving replaces the file, so it needs others to share writing and deleting.
    const Case cases[] = {
        {"shared with nobody", 0},
        {"shared for reading", FILE_SHARE_READ},
        {"shared for reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const Case& c : cases) {
        // Opened afresh in each round and closed at its end. Were the handle of the first case
        // still open, sharing nothing, the open of the second would fail.
        const OtherProgramsHandle other(path, GENERIC_READ | GENERIC_WRITE, c.share);
        ASSERT_TRUE(other.valid()) << c.what;
        const std::string message = FailureOf([&] { WriteFileAtomically(path, "new"); });
        EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("ほかのプログラムが使用中です"), std::string::npos) << c.what << ": " << message;
        // The refused save must leave no temporary file, so the target stays the one entry.
        EXPECT_EQ(dir.EntryCount(), 1) << c.what;
    }
    {
        // Read access is enough here: it is the share value 0 that shuts out other readers. The
        // block closes the handle before the content is checked below.
        const OtherProgramsHandle other(path, GENERIC_READ, 0);
        const std::string message = FailureOf([&] { ReadWholeFile(path); });
        EXPECT_NE(message.find("ほかのプログラムが使用中です"), std::string::npos) << message;
    }
    EXPECT_EQ(Contents(path), "old");
    // Once the other program lets go, the save goes through.
    WriteFileAtomically(path, "new");
    EXPECT_EQ(Contents(path), "new");
}

TEST(FileIOWindows, AFileAnotherProgramSharesFullyCanBeReadAndSaved) {
    TempFolder dir;
    const std::string path = dir / "shared.vmr";
    Put(path, "old");
    {
        // FILE_SHARE_DELETE makes the difference from the refused cases: it lets the file be
        // renamed or deleted while this handle is open.
        const OtherProgramsHandle other(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(other.valid());
        EXPECT_EQ(ReadWholeFile(path), "old");
        WriteFileAtomically(path, "new");
        // Checked while the handle is still open: the path must already lead to the new bytes,
        // whatever the other program goes on holding.
        EXPECT_EQ(Contents(path), "new");
    }
    // The old file lasts as long as the other program holds it, and no longer.
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(FileIOWindows, ADeviceNameIsNoFileToReadOrReplace) {
    TempFolder dir;
    const std::string device = dir / "nul"; // the null device, in every folder
    for (const std::string& message :
         {FailureOf([&] { WriteFileAtomically(device, "new"); }), FailureOf([&] { ReadWholeFile(device); })}) {
        EXPECT_NE(message.find(device), std::string::npos) << message;
        EXPECT_NE(message.find("通常のファイルではありません"), std::string::npos) << message;
    }
    // The device swallows what is written to it, so a save let through would lose the document
    // without a trace in the folder.
    EXPECT_EQ(dir.EntryCount(), 0);
}

TEST(FileIOWindows, TemporaryFilesOfKilledSavesGoAtTheNextSave) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "old");
    Put(dir / ".a.vmr.Kil123", "a killed save's"); // its handle went with its process
    // A save still running holds its file shared with nobody.
    const std::string running = dir / ".a.vmr.Run123";
    Put(running, "running");
    // With nothing shared, an attempt to delete the file fails with a sharing violation, which is
    // how a live save's file differs from a dead one's.
    const OtherProgramsHandle runningSave(running, GENERIC_WRITE, 0);
    ASSERT_TRUE(runningSave.valid());
    // Each name misses the form of .a.vmr.Kil123 in one respect: three characters after the last
    // dot, five instead of six, another target's name, no leading dot. They belong to the user or
    // to another file's saves and must stay.
    for (const char* name : {".a.vmr.bak", ".a.vmr.Abc12", ".b.vmr.Abc123", "a.vmr.Abc123"}) Put(dir / name, "mine");

    WriteFileAtomically(target, "new");
    EXPECT_EQ(Contents(target), "new");
    EXPECT_FALSE(fs::exists(PathOfUtf8(dir / ".a.vmr.Kil123")));
    // Seven files stood here before the save: the target, the killed one's, the running one's and
    // the four above. Seven less one is 6, so the save's own temporary file is gone too.
    EXPECT_EQ(dir.EntryCount(), 6); // the killed save's file is gone, nothing else
}

#endif
