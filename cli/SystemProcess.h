// What vemora-cli and its helper need of the system they run on: their
// arguments as UTF-8, the folder of the running program, and running another
// program in their own place. One implementation for POSIX systems, one for
// Windows.
#pragma once

#include "cli/Command.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cli {

// A path as UTF-8 text, for messages.
inline std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The name a program file has on this system ("vemora-render.exe" on Windows).
std::filesystem::path ProgramFileName(const char* program);

// The arguments after the program's name, as UTF-8, whatever code page the
// system hands them over in. Also sets the standard output and error to pass
// bytes unchanged (no CR added on Windows) and a console to show them as UTF-8.
Args ProgramArguments(int argc, char** argv);

// The folder of this program as the system ran it, never from the
// environment or the arguments; nothing when the system does not say.
std::optional<std::filesystem::path> ProgramFolder();

// Runs program with args in place of this process: its output, messages and
// exit code are this one's. On Windows, which cannot replace a process, it
// waits for the program and returns its exit code. When the program cannot be
// started: kFileError after saying why.
int RunInPlace(const std::filesystem::path& program, const Args& args);

} // namespace cli
