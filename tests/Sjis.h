// The one way tests write a CP932 text: from the UTF-8 of the source file, as
// the program converts its own fixed texts.
#pragma once

#include "platform/CString.h"

#include <string_view>

inline CString Sjis(std::string_view utf8) { return SystemText(utf8); }
