// vemora-cli render runs vemora-render in its place: found from where the
// running vemora-cli lies, as an installed or unpacked tree lays them out, and
// said so when it is missing or cannot run.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#if defined(VEMORA_CLI_RENDER)

namespace {

namespace fs = std::filesystem;

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

#if defined(_WIN32)
const std::string kProgramSuffix = ".exe";
#else
const std::string kProgramSuffix;
#endif

// A tree of its own with a copy of vemora-cli in bin/ and, where the package
// puts it, the helper's place.
class RenderHelperTree : public ::testing::Test {
protected:
    RenderHelperTree()
        : bin(fs::canonical(folder.path()) / "bin"),
          helper((bin / VEMORA_RENDER_FROM_BIN / ("vemora-render" + kProgramSuffix)).lexically_normal()) {
        fs::create_directories(bin);
        fs::copy_file(VEMORA_CLI, bin / ("vemora-cli" + kProgramSuffix));
    }
    void InstallHelper() {
        fs::create_directories(helper.parent_path());
        fs::copy_file(VEMORA_RENDER, helper);
    }
    CliResult Render(const std::vector<std::string>& args) {
        std::vector<std::string> all{"render"};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(Utf8OfPath(bin / ("vemora-cli" + kProgramSuffix)), all);
    }

    TempFolder folder;
    const fs::path bin;
    const fs::path helper;
};

TEST_F(RenderHelperTree, AMissingHelperIsNamedAndTheRunFails) {
    const std::string png = folder / "page.png";
    const CliResult r = Render({Fixture("empty.vmr"), "--mode", "0", "--out", png});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ページを描くプログラムが見つかりません"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(Utf8OfPath(helper)), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderHelperTree, AHelperThatCannotRunIsNamed) {
    InstallHelper();
#if defined(_WIN32)
    std::ofstream(helper, std::ios::binary | std::ios::trunc) << "not a program";
#else
    fs::permissions(helper, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::remove);
#endif
    const CliResult r = Render({Fixture("empty.vmr"), "--mode", "0", "--out", folder / "page.png"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("起動できません: " + Utf8OfPath(helper)), std::string::npos) << r.err;
}

// The arguments reach the helper as they came (no shell between), and its
// exit code and messages come back unchanged.
TEST_F(RenderHelperTree, TheInstalledHelperDrawsWithTheArgumentsAsGiven) {
    InstallHelper();
    const std::string png = folder / "ページ 'one' $HOME.png";
    const CliResult drawn = Render({Fixture("all-records.vmr"), "--mode", "0", "--out", png});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(ReadAll(png).substr(0, 8), kPngSignature);

    const CliResult badUsage = Render({Fixture("empty.vmr"), "--mode", "9", "--out", png});
    EXPECT_EQ(badUsage.exitCode, 2);
    EXPECT_EQ(badUsage.err.rfind("vemora-cli: --mode must be a number from 0 to 3: 9\nusage: vemora-cli render ", 0),
              0u)
        << badUsage.err;
}

} // namespace

#endif
