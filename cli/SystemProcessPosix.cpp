/*
 * Hands over the arguments unchanged, finds the running program through /proc and replaces the
 * process with execv.
 */
#include "cli/SystemProcess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace cli {

namespace fs = std::filesystem;

fs::path ProgramFileName(const char* program) { return program; }

Args ProgramArguments(int argc, char** argv) { return argc < 1 ? Args{} : Args(argv + 1, argv + argc); }

std::optional<fs::path> ProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return self.parent_path();
}

int RunInPlace(const fs::path& program, const Args& args) {
    // execv wants writable char pointers, so they point into this copy, which must stay unchanged
    // until the call.
    Args owned = args;
    std::string path = program.native();
    std::vector<char*> argv{path.data()};
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A successful exec discards unwritten stdio and iostream buffers, so both are flushed first.
    std::cout.flush();
    std::fflush(nullptr);
    ::execv(path.c_str(), argv.data());
    // Reached only when execv fails, as success does not return.
    Error("ページを描くプログラムを起動できません: " + path + ": " + std::strerror(errno));
    return kFileError;
}

} // namespace cli
