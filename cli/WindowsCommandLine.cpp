#include "cli/WindowsCommandLine.h"

namespace cli {

std::string QuotedWindowsArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes mean themselves unless a quote follows them.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + '"';
}

std::string WindowsCommandLine(const std::string& program, const std::vector<std::string>& args) {
    // The program's name is read up to the closing quote, with no escapes; a
    // file name cannot hold a quote.
    std::string line = '"' + program + '"';
    for (const std::string& arg : args) line += ' ' + QuotedWindowsArgument(arg);
    return line;
}

} // namespace cli
