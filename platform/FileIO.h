// Whole-file reading and safe writing. A write goes to a temporary file in the
// target's folder, is flushed to disk and renamed over the target, so a failed
// write never leaves a damaged file in place of the old one.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class CFileException : public std::runtime_error {
public:
    // message: a Japanese text (UTF-8) that names the file and says what is wrong.
    using std::runtime_error::runtime_error;
};

// The whole content of the file at path (UTF-8); throws CFileException.
std::string ReadWholeFile(const std::string& path);
// Replaces the file at path by bytes atomically; throws CFileException and
// leaves any existing file untouched on failure. A file the user may not write
// to is refused, although the rename alone could replace it.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
