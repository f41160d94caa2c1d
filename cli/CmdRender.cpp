// vemora-cli render FILE --mode M --out OUT.png [options]: hands the run to
// vemora-render, which draws the page through Qt, so that the other commands
// never load Qt. The helper replaces this process, so its output and exit
// code are the command's own.
#include "cli/Command.h"
#include "cli/RenderUsage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace cli {
namespace {

namespace fs = std::filesystem;

int Run(const Args& args);
const Command kRender{"render", kRenderUsage, Run};
const CommandRegistration registration(kRender);

constexpr const char* kHelperName = "vemora-render";

// The folder of this program as the system ran it, never from the
// environment or the arguments.
std::optional<fs::path> ProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return self.parent_path();
}

// Where the helper may be, in order: the installed helpers' folder (found
// from the program's own folder, so an unpacked tree works as well as /usr),
// then beside the program, as in the build tree.
std::vector<fs::path> HelperCandidates(const fs::path& folder) {
    return {(folder / VEMORA_RENDER_FROM_BIN / kHelperName).lexically_normal(), folder / kHelperName};
}

std::string Listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) text += (text.empty() ? "" : "、") + path.string();
    return text;
}

// Runs the helper with args in place of this process; returns only when it
// could not.
int ExecHelper(const fs::path& helper, const Args& args) {
    Args owned = args;
    std::vector<char*> argv;
    std::string program = helper.string();
    argv.push_back(program.data());
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(nullptr);
    execv(program.c_str(), argv.data());
    Error("ページを描くプログラムを起動できません: " + program + ": " + std::strerror(errno));
    return kFileError;
}

int Run(const Args& args) {
    const std::optional<fs::path> folder = ProgramFolder();
    if (!folder) {
        Error("このプログラムの場所がわからないため、ページを描くプログラムを探せません (/proc/self/exe)");
        return kFileError;
    }
    const std::vector<fs::path> candidates = HelperCandidates(*folder);
    for (const fs::path& helper : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(helper, ec)) return ExecHelper(helper, args);
    }
    Error("ページを描くプログラムが見つかりません: " + Listed(candidates));
    return kFileError;
}

} // namespace
} // namespace cli
