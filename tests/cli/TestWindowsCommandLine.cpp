// The command line vemora-cli gives its helper on Windows: each argument
// must come back whole from the helper's own splitting of it.
#include "cli/WindowsCommandLine.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include "tests/platform/Utf8Path.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

// Checks how arguments are joined into the single string that starts a program on Windows. A table
// of pairs fixes the quoted form of single arguments and another test fixes the joined line;
// neither needs Windows. On Windows itself the line is also split by the system and must give the
// same arguments back.
struct Quoting {
    std::string arg, quoted;
};

class WindowsArgument : public ::testing::TestWithParam<Quoting> {};

TEST_P(WindowsArgument, IsQuotedOnlyWhereItMustBe) {
    EXPECT_EQ(cli::QuotedWindowsArgument(GetParam().arg), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsArgument,
                         ::testing::Values(Quoting{"--mode", "--mode"}, Quoting{"", R"("")"},
                                           Quoting{"ページ 1.png", R"("ページ 1.png")"},
                                           Quoting{R"(C:\a b\)", R"("C:\a b\\")"},
                                           Quoting{R"(C:\plain\path)", R"(C:\plain\path)"},
                                           Quoting{R"(say "hi")", R"("say \"hi\"")"}, Quoting{R"(a\"b)", R"("a\\\"b")"},
                                           Quoting{"tab\there", "\"tab\there\""}, Quoting{"'$HOME'", "'$HOME'"}));

TEST(WindowsCommandLine, QuotesTheProgramAlwaysAndSeparatesBySpaces) {
    EXPECT_EQ(cli::WindowsCommandLine(R"(C:\bin\vemora-render.exe)", {"a", "b c"}),
              R"("C:\bin\vemora-render.exe" a "b c")");
}

#if defined(_WIN32)
// The system's own splitting, as every program's runtime does it, gives the
// arguments back exactly.
TEST(WindowsCommandLine, SplitsBackIntoTheSameArguments) {
    const std::vector<std::string> args = {
        "", "x", "two words", R"(trail\)", R"(trail\ space\)", R"("quoted")", R"(a\\"b)", "ページ 'one' $HOME.png"};
    const std::string line = cli::WindowsCommandLine(R"(Z:\folder with space\vemora-render.exe)", args);
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(PathOfUtf8(line).c_str(), &argc);
    ASSERT_NE(argv, nullptr);
    std::vector<std::string> split;
    // The strings are copied here because argv is released right after the loop.
    for (int i = 0; i < argc; ++i) split.push_back(Utf8OfPath(argv[i]));
    ::LocalFree(argv);
    // One more than args, for the program's own path; it must hold before begin() + 1 is used
    // below.
    ASSERT_EQ(split.size(), args.size() + 1);
    EXPECT_EQ(split.front(), R"(Z:\folder with space\vemora-render.exe)");
    EXPECT_EQ(std::vector<std::string>(split.begin() + 1, split.end()), args);
}
#endif

} // namespace
