/*
 * Exercises whole-file reading and atomic saving against real files in a temporary folder. A save
 * must either replace the target completely or leave it as it was, and the folder's entry count
 * shows whether a temporary file stayed behind. Failures arrive as a CFileException whose message
 * names the path and the reason, which FailureOf hands back as text. Saves also return a stamp of
 * the content, later compared with the file on disk. The POSIX part adds permissions, links,
 * special files and child processes that are limited or killed during a save, partly by swapping
 * entries in the table of system calls.
 */
#include "platform/FileIO.h"
#include "platform/FileSystemCalls.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/FileTestSupport.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include "tests/platform/OrdinaryUser.h"

#include <csignal>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// What a save is told when it goes past a FileSizeLimit.
#if defined(_WIN32)
constexpr const char* kPastTheSizeLimit = "ディスクに空きがありません"; // the limit acts as a full disk
#else
constexpr const char* kPastTheSizeLimit = "ファイルが大きすぎます";
#endif

} // namespace

TEST(FileIO, ReadsEveryByte) {
    TempFolder dir;
    // The length is given because the text begins with a zero byte. CR LF and 0x1A are bytes that
    // a text-mode read on Windows would alter or stop at. The literal is split because the "e" of
    // "end" is a hex digit and would join the \x1A escape.
    const std::string bytes("\x00\xFF\r\n\x1A"
                            "end",
                            8);
    Put(dir / "a.vmr", bytes);
    EXPECT_EQ(ReadWholeFile(dir / "a.vmr"), bytes);
}

TEST(FileIO, ReadFailuresNameTheFileAndTheReason) {
    TempFolder dir;
    const std::string missing = dir / "missing.vmr";
    std::string message = FailureOf([&] { ReadWholeFile(missing); });
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    EXPECT_NE(message.find("見つかりません"), std::string::npos) << message;

    // POSIX lets a folder be opened for reading and fails only at the read, so the reader has to
    // recognise a folder to give this reason.
    message = FailureOf([&] { ReadWholeFile(dir.path().string()); });
    EXPECT_NE(message.find(dir.path().string()), std::string::npos) << message;
    EXPECT_NE(message.find("フォルダ"), std::string::npos) << message;
}

TEST(FileIO, WriteCreatesOrReplacesAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    WriteFileAtomically(target, "first");
    EXPECT_EQ(Contents(target), "first");
    // The zero byte at the front shows that the length comes from the string's size: taken as a C
    // string, this content would be empty.
    WriteFileAtomically(target, std::string("\x00second", 7));
    EXPECT_EQ(Contents(target), std::string("\x00second", 7));
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(FileIO, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder dir;
    const std::string old = "the old document";
    const std::string big(4096, 'n');

    struct Case {
        const char* what;
        std::string target;
    };
    Put(dir / "plain", "a file, not a folder");
    fs::create_directory(dir / "folder");
    // None of these targets can take a file, and each message must speak of the folder while still
    // naming the path the caller passed.
    const Case cases[] = {
        {"folder missing", dir / "gone/a.vmr"},
        {"parent is a file", dir / "plain/a.vmr"},
        {"target is a folder", dir / "folder"},
    };
    for (const Case& c : cases) {
        const std::string message = FailureOf([&] { WriteFileAtomically(c.target, big); });
        EXPECT_NE(message.find(c.target), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("フォルダ"), std::string::npos) << c.what << ": " << message;
    }
    // Only "plain" and "folder" may exist: the missing folder "gone" must not be created on the
    // way.
    EXPECT_EQ(dir.EntryCount(), 2);
    EXPECT_EQ(Contents(dir / "plain"), "a file, not a folder");

    // A disk that fills up half way through the write.
    const std::string target = dir / "a.vmr";
    Put(target, old);
    {
        // The limit of 1024 bytes lies inside the 4096 being written, so the failure comes after
        // the save has begun. The inner block keeps the limit away from the checks that follow.
        FileSizeLimit limit(1024);
        const std::string message = FailureOf([&] { WriteFileAtomically(target, big); });
        EXPECT_NE(message.find(target), std::string::npos) << message;
        EXPECT_NE(message.find(kPastTheSizeLimit), std::string::npos) << message;
    }
    EXPECT_EQ(Contents(target), old);
    // The three entries are "plain", "folder" and the untouched target.
    EXPECT_EQ(dir.EntryCount(), 3);
}

// The streamed form writes what its writer hands over as it comes: the file
// and its stamp are those of all the pieces, and a writer that fails after
// many blocks have gone out leaves the old file and no temporary file. Some
// megabytes, so that the disk is asked more than once to start writing.
TEST(FileIO, AStreamedWriteIsAllItsPiecesOrNothing) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "the old document");
    const std::string piece(1000, 'p');
    const auto pieces = [&](int count) {
        // count is captured by value because it is a parameter of the outer lambda and is gone
        // when the writer runs; piece outlives every call and can be a reference.
        return [&piece, count](CByteSink& out) {
            for (int i = 0; i < count; ++i) out.Write(piece);
            out.Write(std::string(600 * 1024, 'b')); // larger than a block
            out.Write("end");
        };
    };

    const std::string message = FailureOf([&] {
        WriteFileAtomically(target, [&](CByteSink& out) {
            // About 9.6 MB (9000 * 1000 + 614400 + 3 bytes) goes to the sink before the throw, so
            // the failure comes when much of the output has already been handed over.
            pieces(9000)(out);
            throw CFileException("stopped half way");
        });
    });
    // The writer's own exception must reach the caller unaltered, with no path or reason added.
    EXPECT_EQ(message, "stopped half way");
    EXPECT_EQ(Contents(target), "the old document");
    EXPECT_EQ(dir.EntryCount(), 1);

    const CFileStamp stamp = WriteFileAtomically(target, pieces(9000));
    std::string expected;
    for (int i = 0; i < 9000; ++i) expected += piece;
    expected += std::string(600 * 1024, 'b') + "end";
    EXPECT_EQ(Contents(target), expected);
    // The stamp made while streaming must equal the one made by reading the file back, however the
    // bytes were cut into pieces; otherwise a program's own save would look like a change by
    // another.
    EXPECT_EQ(stamp, ReadFileWithStamp(target).stamp);
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(FileIO, ALongFileNameCanBeSaved) {
    TempFolder dir;
    // 83 full-width characters: 253 bytes of UTF-8 with the extension, a valid name.
    std::string name;
    for (int i = 0; i < 83; ++i) name += "暦";
    name += ".vmr";
    ASSERT_LE(name.size(), 255u);
    // A temporary name of the form ".name.XXXXXX" adds 8 bytes, which would make 261 and pass the
    // usual limit of 255. The save therefore cannot depend on such a name for a target this long.
    const std::string target = dir / name;
    WriteFileAtomically(target, "first");
    WriteFileAtomically(target, "second");
    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(FileIO, AFileAboveTheLimitIsRefusedBeforeItIsRead) {
    TempFolder dir;
    const std::string atLimit = dir / "at-limit.vmr";
    const std::string aboveLimit = dir / "above-limit.vmr";
    // Sparse files: they take no room on the disk.
    fs::resize_file((Put(atLimit, ""), atLimit), kMaxFileBytes);
    // The comma expression first creates the empty file and then yields its path, since
    // resize_file needs an existing file.
    fs::resize_file((Put(aboveLimit, ""), aboveLimit), kMaxFileBytes + 1);
    // The limit is inclusive: a file of exactly kMaxFileBytes is read whole, and one byte more is
    // refused.
    EXPECT_EQ(ReadWholeFile(atLimit).size(), kMaxFileBytes);
    const std::string message = FailureOf([&] { ReadWholeFile(aboveLimit); });
    EXPECT_NE(message.find(aboveLimit), std::string::npos) << message;
    EXPECT_NE(message.find("大きすぎます（64 MB まで）"), std::string::npos) << message;
}

TEST(FileIO, StampsTellWhetherAnotherProgramChangedTheFile) {
    TempFolder dir;
    const std::string path = dir / "a.vmr";
    const CFileStamp written = WriteFileAtomically(path, "abc");
    EXPECT_EQ(ReadFileWithStamp(path).stamp, written);
    EXPECT_FALSE(ChangedSince(written));

    struct Case {
        const char* what;
        const char* bytes; // nullptr: the file is removed
        bool changed;
    };
    // Content decides, not the time of writing, so equal bytes written again count as unchanged. A
    // file that is gone also counts as unchanged.
    const Case cases[] = {
        {"same bytes written again", "abc", false},
        {"same size, other bytes", "abd", true},
        {"longer", "abcd", true},
        {"removed", nullptr, false},
    };
    for (const Case& c : cases) {
        // Removing the file first makes each case a newly created file, so the result cannot rest
        // on it being the same file as before.
        fs::remove(path);
        if (c.bytes) Put(path, c.bytes);
        EXPECT_EQ(ChangedSince(written), c.changed) << c.what;
    }
}

TEST(FileIO, AStampNoticesAnyOneChangedOrMovedByte) {
    // Long enough for whole blocks of the sum and a tail of loose bytes.
    std::string original(101, '\0');
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>('a' + i % 26);
    TempFolder dir;
    const std::string path = dir / "a.vmr";
    const CFileStamp written = WriteFileAtomically(path, original);
    // The 101 bytes make three blocks of 32 and a tail of five, 96 to 100. The positions sit at
    // the edges: 0 and 7 end the first word, 8 begins the second, 31 and 32 meet at a block
    // boundary, 95 ends the last block, and 96 and 100 bound the tail.
    for (const std::size_t at : {0u, 7u, 8u, 31u, 32u, 63u, 95u, 96u, 100u}) {
        std::string changed = original;
        // Flipping one bit keeps the size, so only the sum over the content can tell.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        Put(path, changed);
        EXPECT_TRUE(ChangedSince(written)) << "byte " << at;
    }
    std::string swapped = original; // two words of the same lane, a block apart
    // Bytes 0 to 7 trade places with 32 to 39. Size and set of words stay the same, so a sum that
    // ignored the order of words within a lane would miss it.
    std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 32);
    Put(path, swapped);
    EXPECT_TRUE(ChangedSince(written)) << "words swapped";
}

// What only a POSIX system has: permission bits, the file-creation mask, pipes
// and devices, symbolic links, processes killed in the middle of a save.
#if !defined(_WIN32)

TEST(FileIO, ReplacingKeepsThePermissionsOfTheOldFile) {
    TempFolder dir;
    const std::string target = dir / "private.vmr";
    Put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A replacement made as a new file would get 0644 under the common mask 022 and let others
    // read a private document, so the old mode has to be carried over.
    WriteFileAtomically(target, "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileIO, ANewFileFollowsTheFileCreationMask) {
    TempFolder dir;
    struct Case {
        mode_t mask;
        fs::perms expected;
    };
    // A new file starts from 0666 less the mask: 022 leaves 0644 and 077 leaves 0600. A temporary
    // file made with 0600 and merely renamed would fail the first case.
    const Case cases[] = {
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
        {077, fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const Case& c : cases) {
        // The mask belongs to the whole process, so it is put back right after the save, before
        // the check.
        const mode_t old = ::umask(c.mask);
        const std::string target = dir / ("mask" + std::to_string(c.mask) + ".vmr");
        WriteFileAtomically(target, "x");
        ::umask(old);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, c.expected) << c.mask;
    }
}

TEST(FileIO, ReadingADeviceOrPipeIsRefused) {
    TempFolder dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of a pipe waits for a writer and /dev/zero never ends, so the refusal must come
    // before either can hold the reader up.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        const std::string message = FailureOf([&] { ReadWholeFile(path); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("通常のファイルではありません"), std::string::npos) << message;
    }
}

TEST(FileIO, SavingThroughASymbolicLinkKeepsTheLink) {
    TempFolder dir;
    const std::string real = dir / "real.vmr";
    const std::string link = dir / "link.vmr";
    Put(real, "old");
    fs::create_symlink(real, link);
    // Renaming a new file onto the link's own path would replace the link and leave the real file
    // old, so the save has to resolve the link first.
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real), "new");
}

TEST(FileIO, AFileOrFolderTheUserMayNotWriteIsLeftAsItWas) {
    using fs::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms readOnlyFolder = readOnly | perms::owner_exec | perms::group_exec | perms::others_exec;
    TempFolder dir;
    // The user may write in this folder, so a rename over the read-only file would succeed; the
    // save must respect the file's own permissions as well.
    fs::permissions(dir.path(), perms::all);
    const std::string readOnlyFile = dir / "read-only.vmr";
    Put(readOnlyFile, "old");
    fs::permissions(readOnlyFile, readOnly);
    fs::create_directory(dir / "locked");
    const std::string inLockedFolder = dir / "locked/a.vmr";
    Put(inLockedFolder, "old");
    // The opposite case: the file is writable by all (0666), but its folder is not. The folder is
    // locked last because the file must first be created in it.
    fs::permissions(inLockedFolder, readOnly | perms::owner_write | perms::group_write | perms::others_write);
    fs::permissions(dir / "locked", readOnlyFolder);

    for (const std::string& target : {readOnlyFile, inLockedFolder}) {
        // Root passes permission checks, so the save runs as an ordinary user. An empty result
        // means that was not possible, which the assertion below keeps apart from a save that was
        // wrongly let through.
        const auto refused = AsOrdinaryUser([&] {
            try {
                WriteFileAtomically(target, "new");
            } catch (const CFileException& e) {
                const std::string message = e.what();
                return message.find(target) != std::string::npos &&
                       message.find("アクセスが拒否されました") != std::string::npos;
            }
            return false;
        });
        ASSERT_TRUE(refused.has_value()) << "cannot run as an ordinary user here";
        EXPECT_TRUE(*refused) << target;
        EXPECT_EQ(Contents(target), "old") << target;
    }
    const auto entries = [](const fs::path& folder) {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    EXPECT_EQ(entries(dir.path()), 2);
    EXPECT_EQ(entries(dir / "locked"), 1);
    // Gives the owner write access again so that the folder's content can be removed.
    fs::permissions(dir / "locked", perms::owner_all);
}

TEST(FileIO, ATargetThatIsNoRegularFileIsRefusedAndKept) {
    TempFolder dir;
    const std::string fifo = dir / "pipe.vmr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> targets = {fifo};
    // Creating a device node needs root, so without it the list holds two targets instead of
    // three.
    if (::geteuid() == 0) { // a device node of its own, as /dev/null is
        const std::string device = dir / "device.vmr";
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        targets.push_back(device);
    }
    const std::string linkToFifo = dir / "link-to-pipe.vmr";
    fs::create_symlink(fifo, linkToFifo);
    targets.push_back(linkToFifo);
    for (const std::string& target : targets) {
        // The link to the pipe must be refused too, so the kind of file is judged after following
        // links. Replacing by rename would turn the pipe or device into a regular file.
        const std::string message = FailureOf([&] { WriteFileAtomically(target, "new"); });
        EXPECT_NE(message.find(target), std::string::npos) << message;
        EXPECT_NE(message.find("通常のファイルではありません"), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(linkToFifo));
    if (targets.size() == 3) {
        EXPECT_TRUE(fs::is_character_file(dir / "device.vmr"));
    }
    // Each target is itself one entry of the folder, so an equal count means no temporary file was
    // left.
    EXPECT_EQ(dir.EntryCount(), static_cast<int>(targets.size()));
}

TEST(FileIO, ADanglingLinkIsWrittenThroughToWhereItPoints) {
    TempFolder dir;
    fs::create_directory(dir / "data");
    struct Case {
        const char* what;
        std::string link;
        fs::path pointsTo;
        std::string created;
    };
    // A relative link is resolved from the folder it lies in, not from the working directory. The
    // third case goes through relative.vmr, which the second creates, so the order matters.
    const Case cases[] = {
        {"absolute", dir / "absolute.vmr", dir / "data/a.vmr", dir / "data/a.vmr"},
        {"relative", dir / "relative.vmr", "data/r.vmr", dir / "data/r.vmr"},
        {"through a second link", dir / "chain.vmr", dir / "relative.vmr", dir / "data/r.vmr"},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.pointsTo, c.link);
        WriteFileAtomically(c.link, c.what);
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
        EXPECT_EQ(Contents(c.created), c.what) << c.what;
    }
    // A link to itself never reaches a file, so following links must end with an error instead of
    // going round forever.
    const std::string loop = dir / "loop.vmr";
    fs::create_symlink(loop, loop);
    const std::string message = FailureOf([&] { WriteFileAtomically(loop, "x"); });
    EXPECT_NE(message.find(loop), std::string::npos) << message;
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST(FileIO, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "old");
    // In a child of its own: without the fix the signal ends the process.
    const pid_t child = ::fork();
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. Setting it here drops any handling
        // inherited from the parent, so the save must cope with the signal itself.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteFileAtomically(target, std::string(4096, 'n'));
        } catch (const CFileException& e) {
            // The exit code carries the verdict: 0 for the right message, 1 for another message, 2
            // if nothing was thrown. _exit skips destructors, so the child does not clean up the
            // folder the parent still checks.
            const std::string message = e.what();
            ::_exit(message.find(target) != std::string::npos && message.find("大きすぎます") != std::string::npos ? 0
                                                                                                                   : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(dir.EntryCount(), 1);
}

namespace {

// The calls of a file system without unnamed temporary files.
CFileSystemCalls WithoutUnnamedFiles() {
    CFileSystemCalls calls = SystemFileCalls();
    calls.open = [](const char* path, int flags, mode_t mode) {
#ifdef O_TMPFILE
        // On Linux O_TMPFILE contains the bit of O_DIRECTORY, so all its bits are compared;
        // testing for any of them would also refuse an ordinary open of a folder.
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
#endif
        return SystemFileCalls().open(path, flags, mode);
    };
    return calls;
}

// A save killed at its first write, in a child process; what it leaves.
void SaveKilledAtFirstWrite(const std::string& target, bool unnamedFiles) {
    const pid_t child = ::fork();
    if (child == 0) {
        CFileSystemCalls calls = unnamedFiles ? SystemFileCalls() : WithoutUnnamedFiles();
        // SIGKILL cannot be caught, so no cleanup code runs and only what the kernel does by
        // itself remains. The return is there for the signature.
        calls.write = [](int, const void*, size_t) -> ssize_t {
            ::kill(::getpid(), SIGKILL);
            return -1;
        };
        // The table is changed in the child's copy of memory, so the parent keeps its own calls.
        FileCalls() = calls;
        WriteFileAtomically(target, "new");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that got through the save would exit with 0 and fail here, so a test cannot pass
    // without the kill having happened.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

} // namespace

TEST(FileIO, AKilledSaveLeavesNoTemporaryFileBehind) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "old");
    // An unnamed file has no entry in the folder and the kernel frees it when its last descriptor
    // closes, so nothing is left to clean up.
    SaveKilledAtFirstWrite(target, true);
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(FileIO, TemporaryFilesOfKilledSavesGoAtTheNextSave) {
    TempFolder dir;
    const std::string target = dir / "a.vmr";
    Put(target, "old");
    {
        // Where unnamed files are not to be had, the killed save leaves its file.
        CallsReplaced named(WithoutUnnamedFiles());
        SaveKilledAtFirstWrite(target, false);
        // The target and the temporary file the killed save left under its name.
        EXPECT_EQ(dir.EntryCount(), 2);
    }
    // Beside it: a file of a save still running (it holds its lock), and
    // files whose names only look alike.
    const std::string running = dir / ".a.vmr.Run123";
    Put(running, "running");
    const int lock = ::open(running.c_str(), O_RDONLY);
    // An flock belongs to one opening of the file, so the save's own attempt to lock it conflicts
    // with this one even though both are in the same process.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // Each name misses the pattern of a dot, the target's name, a dot and six characters: a suffix
    // of three, a suffix of five, another target, and no leading dot.
    for (const char* name : {".a.vmr.bak", ".a.vmr.Abc12", ".b.vmr.Abc123", "a.vmr.Abc123"}) Put(dir / name, "mine");

    WriteFileAtomically(target, "new");
    EXPECT_EQ(Contents(target), "new");
    // The six are the target, the locked file and the four look-alikes.
    EXPECT_EQ(dir.EntryCount(), 6); // the killed save's file is gone, nothing else
    EXPECT_EQ(Contents(running), "running");
    ::close(lock);
}

#endif
