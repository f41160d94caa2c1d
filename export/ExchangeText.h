// The stored texts as the exchange formats take them: UTF-8 with LF line
// breaks and no control characters that those formats forbid.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>

// The UTF-8 text of s. CR LF and a lone CR become LF; tab stays; every other
// control character is dropped. Bytes that code page 932 assigns nothing to
// become U+FFFD, so a damaged text is exported as far as it can be read.
std::string ExchangeText(const CString& s);
// The same appended to out, for a writer that keeps one buffer for many texts.
void AppendExchangeText(const CString& s, std::string& out);

// True when text holds nothing but spaces (half or full width), tabs and
// line breaks.
bool IsBlank(std::string_view text);

// The first line of text that is not blank, without the blanks around it.
std::string FirstLine(std::string_view text);
// The same as a part of text.
std::string_view FirstLineOf(std::string_view text);
