// How soon the window appears: from the start of a process to the moment its
// main window's first paint has reached the screen, for a bare QMainWindow
// program and for the organiser, with an empty document and with a file of
// 100,000 records named on its command line. Every repetition starts the
// programs afresh; the organiser runs on settings of its own that have seen
// their first run. Without a display, the programs are drawn offscreen.
#include "bench/LargeDocument.h"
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

constexpr int kLargeFileRecords = 100000;
constexpr int kLongestStartMs = 60000;

// The settings folder and the large file, made once and removed at the end.
class StartupFolder {
public:
    static const StartupFolder& Get() {
        static const StartupFolder folder;
        return folder;
    }
    StartupFolder(const StartupFolder&) = delete;
    StartupFolder& operator=(const StartupFolder&) = delete;

    const std::string& largeFile() const { return m_largeFile; }
    char* const* environment() const { return m_environment.data(); }

private:
    StartupFolder() {
        std::string pattern = (fs::temp_directory_path() / "vemora-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        m_root = pattern;
        // The organiser's settings, as left by its first run.
        fs::create_directories(m_root / "config" / "kirobun");
        std::ofstream(m_root / "config" / "kirobun" / "暦丸.conf") << "[Settings]\njoutai=0\n";
        m_largeFile = (m_root / "large.vmr").string();
        CScriptedDocument d;
        bench::FillLargeDocument(d.doc, kLargeFileRecords);
        d.doc.SaveFile(m_largeFile);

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

    fs::path m_root;
    std::string m_largeFile;
    std::vector<std::string> m_variables;
    std::vector<char*> m_environment;
};

// Reads the probe's line from fd; nothing when the program ends or takes too
// long without a paint.
std::optional<long long> ReadFirstPaint(int fd) {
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
    if (std::sscanf(text.c_str(), "first-paint %lld", &nanoseconds) != 1) return std::nullopt;
    return nanoseconds;
}

// Starts program and waits for its first paint; its standard error is dropped.
std::optional<Clock::duration> TimeToFirstPaint(const char* program, std::vector<std::string> arguments) {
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
    if (spawned == 0) painted = ReadFirstPaint(out[0]);
    ::close(out[0]);
    if (spawned != 0) return std::nullopt;
    if (!painted) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!painted) return std::nullopt;
    return Clock::time_point(std::chrono::nanoseconds(*painted)) - started;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<std::string> OrganiserArguments(bool withLargeFile) {
    if (!withLargeFile) return {};
    return {StartupFolder::Get().largeFile()};
}

void BM_FirstPaintBareWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto bare = TimeToFirstPaint(BARE_WINDOW, {});
        if (!bare) return state.SkipWithError("the bare window never painted");
        state.SetIterationTime(Seconds(*bare));
    }
}

// Each repetition starts the bare window too, right before, and reports the
// organiser's time against it as vs_bare.
void BM_FirstPaintOrganiser(benchmark::State& state, bool withLargeFile) {
    for (auto _ : state) {
        const auto bare = TimeToFirstPaint(BARE_WINDOW, {});
        const auto organiser = TimeToFirstPaint(VEMORA_FIRST_PAINT, OrganiserArguments(withLargeFile));
        if (!bare || !organiser) return state.SkipWithError("a window never painted (run the program by hand)");
        state.SetIterationTime(Seconds(*organiser));
        state.counters["vs_bare"] = Seconds(*organiser) / Seconds(*bare);
    }
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_FirstPaintBareWindow)->Apply(Configure);
BENCHMARK_CAPTURE(BM_FirstPaintOrganiser, empty, false)->Apply(Configure);
BENCHMARK_CAPTURE(BM_FirstPaintOrganiser, file_100k_records, true)->Apply(Configure);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Each program once before timing, so that every repetition finds the
    // libraries in memory.
    TimeToFirstPaint(BARE_WINDOW, {});
    TimeToFirstPaint(VEMORA_FIRST_PAINT, OrganiserArguments(true));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
