// How soon the window shows: from the start of a process to the moment its
// main window's first paint has reached the screen, for a bare QMainWindow
// program and for the organiser without a file; and until the organiser's
// page has been painted with a file named on its command line read into it,
// for a file of an empty document and files of 100,000 and 1,000,000 records.
// Every repetition starts the programs afresh; the organiser runs on settings
// of its own that have seen their first run. Without a display, the programs
// are drawn offscreen.
#include "bench/LargeDocument.h"
#include "bench/RecordCount.h"
#include "model/ScriptedDocument.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kLongestStartMs = 60000;

// The files the organiser opens, by their number of records.
constexpr int kFileRecords[] = {0, 100000, 1000000};

// The settings folder and the files, made once and removed at the end.
class StartupFolder {
public:
    static const StartupFolder& Get() {
        static const StartupFolder folder;
        return folder;
    }
    StartupFolder(const StartupFolder&) = delete;
    StartupFolder& operator=(const StartupFolder&) = delete;

    std::string File(int records) const { return (m_root / ("records-" + std::to_string(records) + ".vmr")).string(); }
    char* const* environment() const { return m_environment.data(); }

private:
    StartupFolder() {
        std::string pattern = (fs::temp_directory_path() / "vemora-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        m_root = pattern;
        // The organiser's settings, as left by its first run.
        fs::create_directories(m_root / "config" / "kirobun");
        std::ofstream(m_root / "config" / "kirobun" / "暦丸.conf") << "[Settings]\njoutai=0\n";
        for (const int records : kFileRecords) MakeFile(records);

        for (char** variable = environ; *variable; ++variable)
            if (std::string_view(*variable).substr(0, 16) != "XDG_CONFIG_HOME=") m_variables.emplace_back(*variable);
        m_variables.push_back("XDG_CONFIG_HOME=" + (m_root / "config").string());
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (!std::getenv("QT_QPA_PLATFORM") && !display) m_variables.emplace_back("QT_QPA_PLATFORM=offscreen");
        for (std::string& variable : m_variables) m_environment.push_back(variable.data());
        m_environment.push_back(nullptr);
    }
    ~StartupFolder() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // Writes the file and reads it back, so that no case runs on a file that
    // holds fewer records than its name says.
    void MakeFile(int records) const {
        CScriptedDocument made;
        if (records > 0) bench::FillLargeDocument(made.doc, records);
        made.doc.SaveFile(File(records));
        CScriptedDocument read;
        read.doc.LoadFile(File(records));
        if (bench::RecordCount(read.doc.records) != records)
            throw std::runtime_error("a start-up file does not hold its records");
    }

    fs::path m_root;
    std::vector<std::string> m_variables;
    std::vector<char*> m_environment;
};

// Reads the probe's line ("first-paint N" or "document-paint N") from fd;
// nothing when the program ends or takes too long without a paint.
std::optional<long long> ReadPaintMoment(int fd) {
    std::string text;
    char buffer[64];
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLongestStartMs);
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    long long nanoseconds = 0;
    if (std::sscanf(text.c_str(), "%*s %lld", &nanoseconds) != 1) return std::nullopt;
    return nanoseconds;
}

// Starts program and waits for the paint its probe reports; its standard
// error is dropped.
std::optional<Clock::duration> TimeToPaint(const char* program, std::vector<std::string> arguments) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = -1;
    const auto started = Clock::now();
    const int spawned =
        posix_spawn(&child, program, &actions, nullptr, argv.data(), StartupFolder::Get().environment());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::optional<long long> painted;
    if (spawned == 0) painted = ReadPaintMoment(out[0]);
    ::close(out[0]);
    if (spawned != 0) return std::nullopt;
    if (!painted) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!painted) return std::nullopt;
    return Clock::time_point(std::chrono::nanoseconds(*painted)) - started;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_FirstPaintBareWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto bare = TimeToPaint(BARE_WINDOW, {});
        if (!bare) return state.SkipWithError("the bare window never painted");
        state.SetIterationTime(Seconds(*bare));
    }
}

// Each repetition starts the bare window too, right before, and reports the
// organiser's time against it as vs_bare.
void TimeAgainstBareWindow(benchmark::State& state, const char* organiser, std::vector<std::string> arguments) {
    for (auto _ : state) {
        const auto bare = TimeToPaint(BARE_WINDOW, {});
        const auto shown = TimeToPaint(organiser, arguments);
        if (!bare || !shown) return state.SkipWithError("a window never painted (run the program by hand)");
        state.SetIterationTime(Seconds(*shown));
        state.counters["vs_bare"] = Seconds(*shown) / Seconds(*bare);
    }
}

// The organiser's window with a new document.
void BM_FirstPaintOrganiser(benchmark::State& state) { TimeAgainstBareWindow(state, VEMORA_FIRST_PAINT, {}); }

// The organiser's page painted with the file of that many records.
void BM_DocumentPainted(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    TimeAgainstBareWindow(state, VEMORA_DOCUMENT_PAINT, {StartupFolder::Get().File(records)});
    state.counters["records"] = records;
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_FirstPaintBareWindow)->Apply(Configure);
BENCHMARK(BM_FirstPaintOrganiser)->Apply(Configure);
BENCHMARK(BM_DocumentPainted)->ArgName("records")->Arg(0)->Arg(100000)->Arg(1000000)->Apply(Configure);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Each program once before timing, so that every repetition finds the
    // libraries and the largest file in memory.
    TimeToPaint(BARE_WINDOW, {});
    TimeToPaint(VEMORA_DOCUMENT_PAINT, {StartupFolder::Get().File(1000000)});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
