// The command line of a Windows program, made from its arguments so that the
// program's runtime splits it back into exactly those arguments.
#pragma once

#include <string>
#include <vector>

namespace cli {

// arg quoted for a Windows command line: in double quotes when it is empty or
// holds a blank or a quote, a quote escaped by a backslash and the
// backslashes before a quote (or before the closing quote) doubled.
std::string QuotedWindowsArgument(const std::string& arg);

// The program (always in quotes) and its arguments, separated by spaces.
std::string WindowsCommandLine(const std::string& program, const std::vector<std::string>& args);

} // namespace cli
