// vemora-cli backups and restore: the generations of a document as JSON
// lines, a generation written out as a document, and what is no document
// refused.
#include "tests/cli/CliRunner.h"

#include "backup/BackupStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#if defined(_WIN32)
#include <stdlib.h>
#endif

using nlohmann::json;
using namespace std::chrono;

namespace {

// Exercises the backups and restore commands on a data folder that belongs to one test. DataFolder
// redirects the environment variable, so a store opened in the test process and the programs it
// starts work on the same generations; it therefore has to be created before either. Lines then
// turns the command's output into JSON values, one per line. Generations are compared by their
// bytes, and refused input must leave the target file as it was.
std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before a program is started to read it.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary) << bytes;
}

// The user's data folder, for this process and the programs it starts, in a
// folder of the test's own.
class DataFolder {
public:
    DataFolder() { Set(m_folder / "data"); }
    // Runs before the members are destroyed, so the variable no longer points into the folder when
    // the folder object goes.
    ~DataFolder() { Set(m_saved); }
    std::string operator/(const std::string& name) const { return m_folder / name; }

private:
#if defined(_WIN32)
    static constexpr const wchar_t* kName = L"LOCALAPPDATA";
    static std::string Get() { return ::_wgetenv(kName) ? Utf8OfPath(::_wgetenv(kName)) : ""; }
    // Sets the value for the C runtime, where _wgetenv looks it up, and for the process
    // environment, which started programs inherit.
    static void Set(const std::string& value) {
        const std::wstring wide = PathOfUtf8(value).wstring();
        ::_wputenv_s(kName, wide.c_str());
        ::SetEnvironmentVariableW(kName, wide.c_str());
    }
#else
    static std::string Get() { return std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : ""; }
    static void Set(const std::string& value) {
        // Get reports an unset variable as an empty string, so restoring an empty value has to
        // unset it rather than set it to nothing.
        if (value.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", value.c_str(), 1);
    }
#endif
    // Members are initialised before the constructor's body runs, so this holds the value from
    // before the redirection.
    std::string m_saved = Get();
    TempFolder m_folder;
};

// Each line must be a complete JSON value; json::parse throws on anything else, which fails the
// test. Empty output gives an empty list.
std::vector<json> Lines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

const sys_seconds kKept = sys_days(2024y / 3 / 13) + hours(12);

} // namespace

TEST(CliBackups, ListsTheGenerationsNewestFirstWithTheirCounts) {
    DataFolder data;
    const std::string document = data / "book.vmr";
    const backup::CBackupStore store(backup::DefaultBackupRoot());
    store.Keep(document, ReadAll(Fixture("all-records.vmr")), kKept);
    store.Keep(document, ReadAll(Fixture("empty.vmr")), kKept + hours(1));
    // Kept last but with the earliest time, so the list must be ordered by time and not by the
    // order of the calls: 13:00, 12:00, 11:00. Its bytes are no document, which the listing
    // reports without giving up the other two.
    store.Keep(document, "no document", kKept - hours(1));

    // The document itself is never written; its path is enough to find the generations.
    const CliResult r = RunCli({"backups", document});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<json> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time"], "2024-03-13T13:00:00Z");
    EXPECT_EQ(lines[1]["time"], "2024-03-13T12:00:00Z");
    EXPECT_EQ(lines[1]["size"], ReadAll(Fixture("all-records.vmr")).size());
    EXPECT_EQ(lines[1]["path"], store.Generations(document)[1].path);
    for (const char* count : {"titles", "contacts", "timetables", "refuellings"})
        EXPECT_TRUE(lines[1][count].is_number()) << count;
    EXPECT_EQ(lines[1]["titles"], 2);
    EXPECT_EQ(lines[1]["contacts"], 2);
    // The unreadable generation still gets a line of its own, with an error naming its file in
    // place of the counts.
    EXPECT_TRUE(lines[2]["error"].get<std::string>().find(lines[2]["path"].get<std::string>()) != std::string::npos)
        << lines[2];
    EXPECT_FALSE(lines[2].contains("titles"));
}

TEST(CliBackups, ADocumentWithoutGenerationsListsNothing) {
    DataFolder data;
    const CliResult r = RunCli({"backups", data / "never-saved.vmr"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(CliRestore, WritesTheGenerationOutAndKeepsTheFileItReplaces) {
    DataFolder data;
    const std::string out = data / "book.vmr";
    // The target has to exist beforehand, or there would be nothing for restore to replace and
    // keep.
    Write(out, ReadAll(Fixture("empty.vmr")));
    const CliResult r = RunCli({"restore", Fixture("all-records.vmr"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(out), ReadAll(Fixture("all-records.vmr")));
    // What it replaced is a generation, listed by backups.
    const std::vector<json> lines = Lines(RunCli({"backups", out}).out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ReadAll(lines[0]["path"]), ReadAll(Fixture("empty.vmr")));
}

TEST(CliRestore, RefusesWhatIsNoDocumentAndLeavesTheTargetAlone) {
    DataFolder data;
    const std::string out = data / "book.vmr";
    Write(out, "kept");
    // One source is a damaged document and the other does not exist; both must fail before the
    // target is touched.
    for (const std::string& bad : {Fixture("reject-ends-early.vmr"), data / "missing.vmr"}) {
        const CliResult r = RunCli({"restore", bad, out});
        EXPECT_EQ(r.exitCode, 1) << bad;
        EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(out), "kept");
    }
    // A missing argument is bad usage and exits with 2, apart from the 1 that a refused file
    // gives.
    EXPECT_EQ(RunCli({"restore", Fixture("empty.vmr")}).exitCode, 2);
    EXPECT_EQ(RunCli({"backups"}).exitCode, 2);
}
