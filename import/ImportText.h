// Texts of other programs' files as the document stores them: code page 932,
// line breaks as CR LF, cut to a field's width at a character boundary.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>
#include <vector>

// Counts the characters that a conversion could not keep.
struct CReplacedCount {
    int count = 0;
};

// The CP932 text of utf8. A character the code page cannot hold (an emoji, a
// variant kanji) and a byte that is no UTF-8 become "〓" and are counted in
// replaced. Line breaks (LF, CR LF, a lone CR) become CR LF; tab stays and the
// other control characters are dropped.
CString DocumentText(std::string_view utf8, CReplacedCount& replaced);

// The longest start of text that takes at most maxBytes, cut between
// characters, never inside a two-byte one.
CString CutToBytes(const CString& text, int maxBytes);

// The lines of text, split at CR LF (the last one empty when text ends with a line break).
std::vector<std::string_view> LinesOf(std::string_view text);

// text on one line: each CR LF becomes a space.
CString SingleLine(const CString& text);

// memo with text after it, on a line of its own.
CString WithLine(const CString& memo, const CString& text);

// True when utf8 is well-formed UTF-8.
bool IsUtf8(std::string_view utf8);

// The number of the line (from 1) that offset of text lies on.
int LineNumberAt(std::string_view text, std::size_t offset);
