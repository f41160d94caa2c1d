// Fault injection: a save made to fail at each of its file-system calls in
// turn, the 1st, the 2nd, ... up to the last. After each, the file holds its
// old bytes (or, once the rename has taken place, the new ones, never a mix),
// no temporary file stays beside it, and a failure names the file. The POSIX
// calls; TestSaveFaultsWindows.cpp has the Win32 ones.
#if !defined(_WIN32)

#include "platform/FileIO.h"
#include "platform/FileSystemCalls.h"
#include "tests/platform/FileTestSupport.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>

namespace {

// Counts the calls of the table and makes the one numbered failAt fail with
// EIO. Writes are cut to 4 KiB each, as a disk may do, so a long write takes
// several calls.
struct Injection {
    // The state is static because the lambdas in Table() capture nothing and have no other way to
    // reach it.
    static inline int failAt = 0; // 0: none fails
    // When false, opening with O_TMPFILE is refused as on a file system without it, which sends
    // the save down its path with a named temporary file.
    static inline bool unnamedFiles = true;
    // Set once a real rename has succeeded. From then on the target must hold the new bytes even
    // if a later call fails.
    static inline bool renamed = false;
    static inline std::vector<const char*> calls;

    static bool Fails(const char* call) {
        // Recorded before the comparison, so calls are numbered from 1. With failAt 3 the first
        // two pass and the third fails; 0 never matches, as the size is at least 1 here.
        calls.push_back(call);
        if (static_cast<int>(calls.size()) != failAt) return false;
        errno = EIO;
        return true;
    }

    // The entries are matched by position, so their order must be that of the members of
    // CFileSystemCalls. They go on to SystemFileCalls() and not to FileCalls(), which holds this
    // very table during a test and would recurse without end.
    static CFileSystemCalls Table() {
        return {
            [](const char* p, int flags, mode_t mode) {
#ifdef O_TMPFILE
                // O_TMPFILE consists of several bits on Linux, one of them shared with
                // O_DIRECTORY, so the whole mask is compared. This refusal is not counted as a
                // call: it is a property of the simulated system and not an injected failure.
                if (!unnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
                    errno = EOPNOTSUPP;
                    return -1;
                }
#endif
                return Fails("open") ? -1 : SystemFileCalls().open(p, flags, mode);
            },
            [](int fd, void* b, size_t n) { return Fails("read") ? -1 : SystemFileCalls().read(fd, b, n); },
            [](int fd, const void* b, size_t n) {
                // 10000 bytes go out as 4096, 4096 and 1808, provided the caller carries on after
                // a short write.
                return Fails("write") ? -1 : SystemFileCalls().write(fd, b, std::min<size_t>(n, 4096));
            },
            [](int fd, struct stat* s) { return Fails("fstat") ? -1 : SystemFileCalls().fstat(fd, s); },
            [](const char* p, struct stat* s) { return Fails("stat") ? -1 : SystemFileCalls().stat(p, s); },
            [](const char* p, struct stat* s) { return Fails("lstat") ? -1 : SystemFileCalls().lstat(p, s); },
            [](const char* p, char* b, size_t n) -> ssize_t {
                return Fails("readlink") ? -1 : SystemFileCalls().readlink(p, b, n);
            },
            [](const char* p, int m) { return Fails("access") ? -1 : SystemFileCalls().access(p, m); },
            [](int fd, mode_t m) { return Fails("fchmod") ? -1 : SystemFileCalls().fchmod(fd, m); },
            [](int fd, int op) { return Fails("flock") ? -1 : SystemFileCalls().flock(fd, op); },
            [](int fd) { return Fails("fsync") ? -1 : SystemFileCalls().fsync(fd); },
            [](int fd1, const char* a, int fd2, const char* b, int f) {
                return Fails("linkat") ? -1 : SystemFileCalls().linkat(fd1, a, fd2, b, f);
            },
            [](const char* a, const char* b) {
                // An injected failure returns before the real call, so the target is untouched and
                // renamed keeps its value.
                if (Fails("rename")) return -1;
                const int r = SystemFileCalls().rename(a, b);
                renamed = renamed || r == 0;
                return r;
            },
            [](const char* p) { return Fails("unlink") ? -1 : SystemFileCalls().unlink(p); },
            [](int fd) { return Fails("close") ? -1 : SystemFileCalls().close(fd); },
        };
    }
};

// Puts the counting table in place for the length of a scope.
class InjectedCalls {
public:
    // The counters are reset before the table goes in, so the first call of the save that follows
    // is number 1.
    InjectedCalls(int failAt, bool unnamedFiles) {
        Injection::failAt = failAt;
        Injection::unnamedFiles = unnamedFiles;
        Injection::renamed = false;
        Injection::calls.clear();
        FileCalls() = Injection::Table();
    }
    // Also runs when an exception leaves the scope. The counters in Injection are not cleared
    // here, so renamed and calls can be read until the next InjectedCalls is made.
    ~InjectedCalls() { FileCalls() = SystemFileCalls(); }
    // A copy would put the system's calls back when it died, in the middle of the original's
    // scope.
    InjectedCalls(const InjectedCalls&) = delete;
    InjectedCalls& operator=(const InjectedCalls&) = delete;
};

// The calls of one save that fails nowhere.
std::vector<const char*> CallsOfASave(const std::string& target, const std::string& bytes, bool unnamedFiles) {
    InjectedCalls count(0, unnamedFiles);
    WriteFileAtomically(target, bytes);
    return Injection::calls;
}

} // namespace

TEST(SaveFaults, EveryFailingCallLeavesAWholeFileAndNoTemporaryOne) {
    const std::string oldBytes = "the old document, byte for byte";
    const std::string newBytes(10000, 'n'); // three writes
    int points = 0, reported = 0, survived = 0;
    // The two ways of making the temporary file take different calls, so each gets its own count
    // and its own round of failures.
    for (const bool unnamedFiles : {true, false}) {
        TempFolder dir;
        const std::string target = dir / "diary.vmr";
        Put(target, oldBytes);
        const std::vector<const char*> calls = CallsOfASave(target, newBytes, unnamedFiles);
        // Guards against a table that is not being used: with an empty list the loop below would
        // check nothing and pass.
        ASSERT_GE(calls.size(), 8u);
        for (int failAt = 1; failAt <= static_cast<int>(calls.size()); ++failAt) {
            // The name comes from the run without failures. It fits because the calls before the
            // failing one are the same in each run.
            const std::string call = std::string(calls[failAt - 1]) + " (call " + std::to_string(failAt) +
                                     (unnamedFiles ? ", unnamed file)" : ", named file)");
            // An earlier round may have left the new bytes in place, so each round starts again
            // from the old ones.
            Put(target, oldBytes);
            std::string message;
            bool renamed = false;
            {
                // The inner block ends the injection before the checks, which must see the folder
                // through the system's own calls.
                InjectedCalls inject(failAt, unnamedFiles);
                try {
                    WriteFileAtomically(target, newBytes);
                } catch (const CFileException& e) {
                    message = e.what();
                }
                renamed = Injection::renamed;
            }
            ++points;
            // An empty message means that nothing was thrown. A save that claims success despite a
            // failed call must really have stored the new bytes.
            if (message.empty()) {
                ++survived;
                EXPECT_EQ(Contents(target), newBytes) << call;
            } else {
                ++reported;
                EXPECT_NE(message.find(target), std::string::npos) << call << ": " << message;
                // A failure reported after the rename leaves the new bytes, one before it the old
                // ones. Either way the file is whole.
                EXPECT_EQ(Contents(target), renamed ? newBytes : oldBytes) << call;
            }
            EXPECT_EQ(dir.EntryCount(), 1) << call;
        }
    }
    std::cout << "failure points: " << points << " (" << reported << " reported, " << survived
              << " saved all the same)\n";
    RecordProperty("failure_points", points);
}

TEST(SaveFaults, AFailingCallWhileReadingIsReportedWithTheFile) {
    TempFolder dir;
    const std::string path = dir / "diary.vmr";
    Put(path, std::string(10000, 'r'));
    std::vector<const char*> calls;
    {
        InjectedCalls count(0, true);
        ReadWholeFile(path);
        // Copied, because the next InjectedCalls clears the list.
        calls = Injection::calls;
    }
    for (int failAt = 1; failAt <= static_cast<int>(calls.size()); ++failAt) {
        InjectedCalls inject(failAt, true);
        std::string message;
        try {
            ReadWholeFile(path);
        } catch (const CFileException& e) {
            message = e.what();
        }
        // Only a failing close goes unnoticed: everything was read by then.
        if (std::string(calls[failAt - 1]) != "close") {
            EXPECT_NE(message.find(path), std::string::npos) << calls[failAt - 1] << ": " << message;
        }
    }
}

#endif
