// Fault injection on Windows: a save made to fail at each of its Win32 calls
// in turn. After each, the file holds its old bytes (or, once it has been
// replaced, the new ones, never a mix), no temporary file stays beside it,
// and the failure names the file and says why in the program's own words.
#if defined(_WIN32)

#include "platform/FileIO.h"
#include "platform/FileSystemCalls.h"
#include "tests/platform/FileTestSupport.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts the calls of the table and makes the one numbered failAt fail with
// a device error. Writes are cut to 4 KiB each, so a long write takes
// several calls.
struct Injection {
    // Static, like the other counters, since the lambdas in Table() capture nothing.
    static inline int failAt = 0; // 0: none fails
    // Set by a successful replaceFile or moveFile, the two calls that put the new bytes under the
    // target's name.
    static inline bool replaced = false;
    static inline std::vector<const char*> calls;

    static bool Fails(const char* call) {
        // The call is added first, so numbering starts at 1: with failAt 2 the first call passes
        // and the second, which makes the size 2, fails.
        calls.push_back(call);
        if (static_cast<int>(calls.size()) != failAt) return false;
        ::SetLastError(ERROR_IO_DEVICE);
        return true;
    }

    // The entries are matched by position and must follow the order of the members of
    // CFileSystemCalls. Each reports failure with the value its Win32 function uses, such as
    // FALSE, INVALID_HANDLE_VALUE or a length of 0, after Fails() has set the last error.
    static CFileSystemCalls Table() {
        return {
            [](const wchar_t* p, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
                // The real call is skipped on an injected failure, so no file is created that
                // someone would have to remove.
                return Fails("createFile") ? INVALID_HANDLE_VALUE
                                           : SystemFileCalls().createFile(p, access, share, disposition, flags);
            },
            [](HANDLE f, void* b, DWORD n, DWORD* done) {
                return Fails("readFile") ? FALSE : SystemFileCalls().readFile(f, b, n, done);
            },
            [](HANDLE f, const void* b, DWORD n, DWORD* done) {
                // The count written comes back through done, so 10000 bytes take writes of 4096,
                // 4096 and 1808. A caller that ignored done would lose the rest.
                return Fails("writeFile") ? FALSE : SystemFileCalls().writeFile(f, b, std::min<DWORD>(n, 4096), done);
            },
            [](HANDLE f) { return Fails("getFileType") ? DWORD{FILE_TYPE_UNKNOWN} : SystemFileCalls().getFileType(f); },
            [](HANDLE f, BY_HANDLE_FILE_INFORMATION* i) {
                return Fails("getFileInformation") ? FALSE : SystemFileCalls().getFileInformation(f, i);
            },
            [](const wchar_t* p) {
                return Fails("getFileAttributes") ? INVALID_FILE_ATTRIBUTES : SystemFileCalls().getFileAttributes(p);
            },
            [](HANDLE f, wchar_t* b, DWORD n) {
                return Fails("getFinalPathName") ? DWORD{0} : SystemFileCalls().getFinalPathName(f, b, n);
            },
            [](HANDLE f) { return Fails("flushFileBuffers") ? FALSE : SystemFileCalls().flushFileBuffers(f); },
            [](const wchar_t* a, const wchar_t* b, DWORD flags) {
                if (Fails("replaceFile")) return FALSE;
                const BOOL ok = SystemFileCalls().replaceFile(a, b, flags);
                // Only the real result counts. The flag stays set when a later call fails, which
                // tells the test which bytes to expect.
                replaced = replaced || ok;
                return ok;
            },
            [](const wchar_t* a, const wchar_t* b, DWORD flags) {
                if (Fails("moveFile")) return FALSE;
                const BOOL ok = SystemFileCalls().moveFile(a, b, flags);
                // Moving in a file that had no predecessor counts as replaced too, since the
                // target then holds the new bytes.
                replaced = replaced || ok;
                return ok;
            },
            [](const wchar_t* p) { return Fails("deleteFile") ? FALSE : SystemFileCalls().deleteFile(p); },
            [](const wchar_t* p, WIN32_FIND_DATAW* d) {
                return Fails("findFirstFile") ? INVALID_HANDLE_VALUE : SystemFileCalls().findFirstFile(p, d);
            },
            [](HANDLE s, WIN32_FIND_DATAW* d) {
                return Fails("findNextFile") ? FALSE : SystemFileCalls().findNextFile(s, d);
            },
            // A failing close, as the system's, leaves no handle open.
            [](HANDLE s) -> BOOL { return SystemFileCalls().findClose(s) && !Fails("findClose"); },
            [](HANDLE f) -> BOOL { return SystemFileCalls().closeHandle(f) && !Fails("closeHandle"); },
        };
    }
};

class InjectedCalls {
public:
    // Resets the counters first and installs the table last, so numbering begins with the first
    // call made after construction.
    explicit InjectedCalls(int failAt) {
        Injection::failAt = failAt;
        Injection::replaced = false;
        Injection::calls.clear();
        FileCalls() = Injection::Table();
    }
    // Restores the system's calls even when an exception leaves the scope, and leaves the counters
    // readable for the checks that follow.
    ~InjectedCalls() { FileCalls() = SystemFileCalls(); }
    // A copy would restore the system's calls at its own end, while the original was still meant
    // to be injecting.
    InjectedCalls(const InjectedCalls&) = delete;
    InjectedCalls& operator=(const InjectedCalls&) = delete;
};

} // namespace

TEST(SaveFaultsWindows, EveryFailingCallLeavesAWholeFileAndNoTemporaryOne) {
    const std::string oldBytes = "the old document, byte for byte";
    const std::string newBytes(10000, 'n'); // three writes
    int points = 0, reported = 0;
    // The two cases reach the target by different calls, so each gets its own count.
    for (const bool existing : {true, false}) { // replaced, or moved in as a new file
        TempFolder dir;
        const std::string target = dir / "日記.vmr";
        const auto prepare = [&] {
            // Also takes away what an earlier round moved in. On a missing file fs::remove returns
            // false and does not throw, so the new-file case can run this at any time.
            fs::remove(PathOfUtf8(target));
            if (existing) Put(target, oldBytes);
        };
        // The counting run must start from the same state as the failing ones, or its numbers
        // would not fit their calls.
        prepare();
        std::vector<const char*> calls;
        {
            InjectedCalls count(0);
            WriteFileAtomically(target, newBytes);
            // Copied, because the next InjectedCalls clears the list.
            calls = Injection::calls;
        }
        // A table that is not in use would count nothing, and the loop below would pass without
        // testing a single failure.
        ASSERT_GE(calls.size(), 7u);
        for (int failAt = 1; failAt <= static_cast<int>(calls.size()); ++failAt) {
            const std::string call = std::string(calls[failAt - 1]) + " (call " + std::to_string(failAt) +
                                     (existing ? ", replacing)" : ", new file)");
            // Called while the system's own table is in place, so setting up can neither be
            // counted nor made to fail.
            prepare();
            std::string message;
            bool replaced = false;
            {
                // The block puts the system's calls back before the content and the folder are
                // examined.
                InjectedCalls inject(failAt);
                try {
                    WriteFileAtomically(target, newBytes);
                } catch (const CFileException& e) {
                    message = e.what();
                }
                replaced = Injection::replaced;
            }
            ++points;
            if (message.empty()) {
                // Nothing was thrown, so the caller believes the document is saved and the new
                // bytes must be there.
                EXPECT_EQ(Contents(target), newBytes) << call;
            } else {
                ++reported;
                EXPECT_NE(message.find(target), std::string::npos) << call << ": " << message;
                // Three outcomes after a reported failure: new bytes if the file was already put
                // in place, old bytes if there was a file and it was not replaced, and no file at
                // all if there was none to begin with.
                if (replaced || existing)
                    EXPECT_EQ(Contents(target), replaced ? newBytes : oldBytes) << call;
                else
                    EXPECT_FALSE(fs::exists(PathOfUtf8(target))) << call;
            }
            // The condition covers the whole of replaced || existing. A failed save of a new file
            // must leave 0 entries; otherwise the target is the one entry, and a leftover
            // temporary file would make it 2.
            EXPECT_EQ(dir.EntryCount(), replaced || existing ? 1 : 0) << call;
        }
    }
    std::cout << "failure points: " << points << " (" << reported << " reported)\n";
}

TEST(SaveFaultsWindows, AFailingCallWhileReadingIsReportedWithTheFile) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    Put(path, std::string(10000, 'r'));
    std::vector<const char*> calls;
    {
        InjectedCalls count(0);
        ReadWholeFile(path);
        // The names in this list tell the loop below which call it is making fail.
        calls = Injection::calls;
    }
    for (int failAt = 1; failAt <= static_cast<int>(calls.size()); ++failAt) {
        // A fresh injection in each round sets the count back, so failAt again means the same call
        // as in the list.
        InjectedCalls inject(failAt);
        std::string message;
        try {
            ReadWholeFile(path);
        } catch (const CFileException& e) {
            message = e.what();
        }
        // Only a failing close goes unnoticed: everything was read by then.
        if (std::string(calls[failAt - 1]) != "closeHandle") {
            // A read that returned without an exception leaves message empty, and the search for
            // the path fails. This therefore also catches a failure passed over in silence.
            EXPECT_NE(message.find(path), std::string::npos) << calls[failAt - 1] << ": " << message;
        }
    }
}

namespace {

// A system where creating the temporary file fails with error.
struct CreatingFails {
    // Read when the lambda runs and not when the table is made, so it has to be set before the
    // save.
    static inline DWORD error = 0;

    static CFileSystemCalls Table() {
        // Starts from the system's table and changes one entry, so the rest of the save works on
        // the real folder.
        CFileSystemCalls calls = SystemFileCalls();
        calls.createFile = [](const wchar_t* p, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
            // CREATE_NEW tells the making of the temporary file from the opening of existing ones,
            // which goes through unchanged.
            if (disposition != CREATE_NEW) return SystemFileCalls().createFile(p, access, share, disposition, flags);
            ::SetLastError(error);
            return INVALID_HANDLE_VALUE;
        };
        return calls;
    }
};

} // namespace

TEST(SaveFaultsWindows, SystemErrorsAreToldInTheProgramsOwnWords) {
    struct Case {
        DWORD error;
        const char* reason;
    };
    // Different codes may share a text: a sharing and a lock violation both say that the file is
    // in use, and both disk-full codes say that there is no space.
    const Case cases[] = {
        {ERROR_ACCESS_DENIED, "アクセスが拒否されました"},
        {ERROR_SHARING_VIOLATION, "ほかのプログラムが使用中です"},
        {ERROR_LOCK_VIOLATION, "ほかのプログラムが使用中です"},
        {ERROR_DISK_FULL, "ディスクに空きがありません"},
        {ERROR_HANDLE_DISK_FULL, "ディスクに空きがありません"},
        {ERROR_PATH_NOT_FOUND, "ファイルまたはフォルダが見つかりません"},
        {ERROR_WRITE_PROTECT, "書き込みできない場所です"},
        {ERROR_FILENAME_EXCED_RANGE, "名前が長すぎます"},
        {ERROR_INVALID_NAME, "ファイル名に使えない文字があります"},
        {ERROR_CRC, "ディスクの読み書きに失敗しました"},
        {ERROR_NOT_ENOUGH_MEMORY, "メモリが足りません"},
    };
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "old");
    for (const Case& c : cases) {
        // Set before the save of this round; the table reads it at the moment the creation is
        // refused.
        CreatingFails::error = c.error;
        std::string message;
        {
            CallsReplaced failing(CreatingFails::Table());
            message = FailureOf([&] { WriteFileAtomically(target, "new"); });
        }
        // The whole message is compared and not just searched, which fixes its form: the quoted
        // path, that it cannot be saved, a colon and the reason. A code missing from the program's
        // own wording would show up here.
        EXPECT_EQ(message, "ファイル \"" + target + "\" を保存できません: " + c.reason) << c.error;
    }
    // Checked once after all the rounds: none of the refused saves may have touched the old bytes
    // or left a file behind.
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(dir.EntryCount(), 1);
}

namespace {

// A system whose ReplaceFileW moves the old file aside (to ".aside") and then
// fails to move the new one in; with movingFails, moving it there fails too.
struct HalfReplace {
    // Governs the moveFile entry alone. The move to ".aside" calls the system directly and
    // succeeds in both settings.
    static inline bool movingFails = false;

    static CFileSystemCalls Table() {
        CFileSystemCalls calls = SystemFileCalls();
        // Afterwards no file has the target's name and the new bytes exist only in the temporary
        // file. A save that cleaned up here as after any other failure would leave the user with
        // no document under that name.
        calls.replaceFile = [](const wchar_t* replaced, const wchar_t*, DWORD) -> BOOL {
            // The flags are 0, so MoveFileExW will not overwrite an earlier ".aside". The test has
            // to remove that file before a second save.
            SystemFileCalls().moveFile(replaced, (std::wstring(replaced) + L".aside").c_str(), 0);
            ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
            return FALSE;
        };
        calls.moveFile = [](const wchar_t* from, const wchar_t* to, DWORD flags) -> BOOL {
            // Reached when the save tries to finish the replacement itself, by moving the
            // temporary file to the vacant name.
            if (!movingFails) return SystemFileCalls().moveFile(from, to, flags);
            ::SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        };
        return calls;
    }
};

} // namespace

TEST(SaveFaultsWindows, AReplacementLeftHalfDoneIsFinishedOrItsFileKept) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "old");
    {
        HalfReplace::movingFails = false;
        CallsReplaced half(HalfReplace::Table());
        // Not wrapped in FailureOf: the save is expected to recover with moveFile and to return
        // normally.
        WriteFileAtomically(target, "new");
    }
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(Contents(target + ".aside"), "old");
    // The target and ".aside" make 2; the temporary file became the target and must not exist
    // beside it.
    EXPECT_EQ(dir.EntryCount(), 2);

    // When the new file cannot be moved in either, it is the only whole copy
    // of the document: it stays, and the message says where.
    fs::remove(PathOfUtf8(target + ".aside"));
    // At this point the target holds "new". The next save moves that aside and then cannot move
    // "newer" in.
    std::string message;
    {
        HalfReplace::movingFails = true;
        CallsReplaced half(HalfReplace::Table());
        message = FailureOf([&] { WriteFileAtomically(target, "newer"); });
    }
    // The end of the temporary name is not known beforehand, so the file is found by its prefix.
    // "a.vmr.aside" lacks the leading dot and does not match.
    std::string kept;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (Utf8OfPath(entry.path().filename()).starts_with(".a.vmr.")) kept = Utf8OfPath(entry.path());
    // Stops here if the file was deleted, since the content and message checks below need its
    // path.
    ASSERT_FALSE(kept.empty()) << message;
    EXPECT_EQ(Contents(kept), "newer");
    EXPECT_NE(message.find(target), std::string::npos) << message;
    // The message must quote the full path of the kept file, or the user could not find the saved
    // content.
    EXPECT_NE(message.find("保存した内容は \"" + kept + "\" にあります"), std::string::npos) << message;
}

namespace {

// A system with a symbolic link at linkPath to realPath (wine makes none).
struct Link {
    static inline std::wstring linkPath;
    static inline std::wstring realPath;

    static CFileSystemCalls Table() {
        CFileSystemCalls calls = SystemFileCalls();
        calls.getFileAttributes = [](const wchar_t* p) -> DWORD {
            // Compares the text of the path, so the save has to use exactly the spelling stored in
            // linkPath. Other paths get their real attributes.
            if (p != linkPath) return SystemFileCalls().getFileAttributes(p);
            // The reparse-point bit is what marks a link on Windows. Nothing exists on disk at
            // linkPath, so the system itself would report no file there.
            return FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE;
        };
        calls.createFile = [](const wchar_t* p, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
            // The handle belongs to the real file, so getFinalPathName, left as the system's,
            // gives the real path when asked about it.
            const wchar_t* to = p == linkPath ? realPath.c_str() : p; // opening follows the link
            return SystemFileCalls().createFile(to, access, share, disposition, flags);
        };
        return calls;
    }
};

} // namespace

TEST(SaveFaultsWindows, SavingThroughASymbolicLinkWritesTheFileItPointsTo) {
    TempFolder dir;
    // The real file gets a folder of its own, so it shows whether the temporary file was made and
    // cleared there, beside the file being replaced.
    fs::create_directory(dir.path() / "data");
    const std::string real = dir / "data\\本物.vmr";
    const std::string link = dir / "link.vmr";
    Put(real, "old");
    // The native wide form is stored because the table's functions receive wide strings and
    // compare them with it.
    Link::linkPath = PathOfUtf8(link).native();
    Link::realPath = PathOfUtf8(real).native();
    {
        CallsReplaced linked(Link::Table());
        WriteFileAtomically(link, "new");
    }
    EXPECT_EQ(Contents(real), "new");
    EXPECT_FALSE(fs::exists(PathOfUtf8(link))); // the link was not replaced by a file
    // The distance from a fresh iterator to the end one is the number of entries: the real file
    // and no temporary one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "data"), fs::directory_iterator()), 1);
}

#endif
