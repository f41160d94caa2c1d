// Runs vemora-cli with arguments and collects its exit code, stdout and stderr.
#pragma once

#include "tests/platform/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/Utf8Path.h"

#if defined(_WIN32)
#include "cli/WindowsCommandLine.h"

#include <memory>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#endif

// Starts a program as a child process, waits for it to end and returns what it wrote. RunProgram
// sends the output streams to files in a temporary folder and reads them back once the child has
// finished, while that folder is still in scope. On Windows the process is created directly;
// elsewhere a quoted command goes through the shell. exitCode keeps its -1 when no exit status
// could be had.
struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps line breaks as they were written, which the byte comparisons in the tests
// need. A file that cannot be opened reads as an empty string.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(PathOfUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

#if defined(_WIN32)
// A file the child writes its output to, as an inheritable handle.
inline HANDLE OutputFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(PathOfUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts program with its arguments quoted as Windows programs split them,
// no shell between, its output into files; its exit code, or -1.
inline int RunWindowsProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& outPath, const std::string& errPath) {
    const auto close = [](HANDLE h) { ::CloseHandle(h); };
    // The owners close both files on every way out, including the early returns.
    const std::unique_ptr<void, decltype(close)> out(OutputFile(outPath), close), err(OutputFile(errPath), close);
    if (out.get() == INVALID_HANDLE_VALUE || err.get() == INVALID_HANDLE_VALUE) return -1;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    // CreateProcessW may write into its command line, so it gets a modifiable string of its own.
    std::wstring line = PathOfUtf8(cli::WindowsCommandLine(program, args)).wstring();
    PROCESS_INFORMATION process{};
    // Handle inheritance must be on here, or the child could not use the output handles set above.
    if (!::CreateProcessW(PathOfUtf8(program).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process))
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // Asked for only after the wait, because a process still running reports STILL_ACTIVE instead
    // of its exit code.
    DWORD exitCode = 0;
    const bool known = ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return known ? static_cast<int>(exitCode) : -1;
}
#endif

// Within single quotes the shell treats only the quote itself as special, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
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
#if defined(_WIN32)
    CliResult result;
    result.exitCode =
        RunWindowsProgram(program, args, stdoutPath.empty() ? capture / "out" : stdoutPath, capture / "err");
    result.out = ReadAll(capture / "out");
    result.err = ReadAll(capture / "err");
    return result;
#else
    std::string command = ShellQuoted(program);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    // When stdoutPath is given, no "out" file is made in the folder and the result's out stays
    // empty.
    command += " >" + ShellQuoted(stdoutPath.empty() ? capture / "out" : stdoutPath);
    command += " 2>" + ShellQuoted(capture / "err");
    const int status = std::system(command.c_str());
    CliResult result;
    // std::system returns a wait status rather than the exit code, so the code has to be
    // extracted, and only after a normal exit.
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAll(capture / "out");
    result.err = ReadAll(capture / "err");
    return result;
#endif
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
    return RunProgram(VEMORA_CLI, args, stdoutPath);
}
