#include "cli/SystemProcess.h"
#include "cli/WindowsCommandLine.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

namespace cli {
namespace {

namespace fs = std::filesystem;

// UTF-8 and the system's wide text, through the path type that converts both.
std::string Utf8(const wchar_t* wide) { return PathText(fs::path(wide)); }

std::wstring Wide(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())).wstring(); }

// The system's own text for an error code, in the user's language.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = n ? Utf8(text) : "error " + std::to_string(error);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

struct HandleCloser {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};

} // namespace

fs::path ProgramFileName(const char* program) { return std::string(program) + ".exe"; }

Args ProgramArguments(int, char**) {
    // What is printed is data (JSON, tables, messages): its bytes go out as
    // they are, a line ending in LF as on every system, and a console shows
    // them as UTF-8.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    Args args;
    for (int i = 1; argv && i < argc; ++i) args.push_back(Utf8(argv[i]));
    ::LocalFree(argv);
    return args;
}

std::optional<fs::path> ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::nullopt;
        if (n < path.size()) {
            path.resize(n);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

int RunInPlace(const fs::path& program, const Args& args) {
    // Windows cannot replace a process: the helper runs with this one's
    // console and standard handles, and its exit code becomes this one's.
    std::cout.flush();
    std::fflush(nullptr);
    std::wstring line = Wide(WindowsCommandLine(PathText(program), args));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        Error("ページを描くプログラムを起動できません: " + PathText(program) + ": " + SystemMessage(::GetLastError()));
        return kFileError;
    }
    const std::unique_ptr<void, HandleCloser> thread(process.hThread), child(process.hProcess);
    ::WaitForSingleObject(child.get(), INFINITE);
    DWORD exitCode = kFileError;
    ::GetExitCodeProcess(child.get(), &exitCode);
    return static_cast<int>(exitCode);
}

} // namespace cli
