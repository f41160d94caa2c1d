// What the fuzz targets share: one document on a configured in-memory
// profile and the way a finding stops the run.
#pragma once

#include "model/ScriptedDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline CVemoraDoc& Document() {
    static CScriptedDocument document;
    return document.doc;
}

[[noreturn]] inline void Finding(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace fuzz
