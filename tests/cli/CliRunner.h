// Runs vemora-cli with arguments and collects its exit code, stdout and stderr.
#pragma once

#include "tests/platform/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs program (a copy of vemora-cli, say) with args. stdoutPath: where stdout
// goes instead of being collected (e.g. "/dev/full").
inline CliResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& stdoutPath = {}) {
    TempFolder capture;
    std::string command = ShellQuoted(program);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted(stdoutPath.empty() ? capture / "out" : stdoutPath);
    command += " 2>" + ShellQuoted(capture / "err");
    const int status = std::system(command.c_str());
    CliResult result;
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAll(capture / "out");
    result.err = ReadAll(capture / "err");
    return result;
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
    return RunProgram(VEMORA_CLI, args, stdoutPath);
}
