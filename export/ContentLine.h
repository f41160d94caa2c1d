// Content lines of the vCard format: escaped text values and lines folded at
// 75 octets, each ended with CR LF.
#pragma once

#include <string>
#include <string_view>

// A text value with "\", ",", ";" and line breaks (LF) escaped.
std::string EscapeTextValue(std::string_view text);

// The line folded into pieces of at most 75 octets, each continuation begun
// with a space; a UTF-8 character is never split. Ends with CR LF.
std::string FoldContentLine(std::string_view line);
