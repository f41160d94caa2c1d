// vemora-cli render FILE --mode M --out OUT.png [options]: hands the run to
// vemora-render, which draws the page through Qt, so that the other commands
// never load Qt. The helper runs in this process's place, so its output and
// exit code are the command's own.
#include "cli/Command.h"
#include "cli/RenderUsage.h"
#include "cli/SystemProcess.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace cli {
namespace {

namespace fs = std::filesystem;

int Run(const Args& args);
const Command kRender{"render", kRenderUsage, Run};
const CommandRegistration registration(kRender);

// Where the helper may be, in order: the installed helpers' folder (found
// from the program's own folder, so an unpacked tree works as well as /usr),
// then beside the program, as in the build tree and on Windows.
std::vector<fs::path> HelperCandidates(const fs::path& folder) {
    const fs::path helper = ProgramFileName("vemora-render");
    const fs::path installed = (folder / VEMORA_RENDER_FROM_BIN / helper).lexically_normal();
    const fs::path beside = (folder / helper).lexically_normal();
    if (installed == beside) return {beside};
    return {installed, beside};
}

std::string Listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) text += (text.empty() ? "" : "、") + PathText(path);
    return text;
}

int Run(const Args& args) {
    const std::optional<fs::path> folder = ProgramFolder();
    if (!folder) {
        Error("このプログラムの場所がわからないため、ページを描くプログラムを探せません");
        return kFileError;
    }
    const std::vector<fs::path> candidates = HelperCandidates(*folder);
    for (const fs::path& helper : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(helper, ec)) return RunInPlace(helper, args);
    }
    Error("ページを描くプログラムが見つかりません: " + Listed(candidates));
    return kFileError;
}

} // namespace
} // namespace cli
