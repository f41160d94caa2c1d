// What the file tests of platform/ share: a file's bytes, read and written
// by path in UTF-8, the message of a failing file call, and file-system
// calls replaced for a test.
#pragma once

#include "platform/FileIO.h"
#include "platform/FileSystemCalls.h"
#include "tests/platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

inline std::string Contents(const std::string& path) {
    std::ifstream in(PathOfUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary) << bytes;
}

// The message of the CFileException that f throws, or a failure.
template <class F>
std::string FailureOf(F f) {
    try {
        f();
    } catch (const CFileException& e) {
        return e.what();
    }
    ADD_FAILURE() << "no CFileException";
    return {};
}

// Replaces the file-system calls while alive.
class CallsReplaced {
public:
    explicit CallsReplaced(const CFileSystemCalls& calls) { FileCalls() = calls; }
    ~CallsReplaced() { FileCalls() = SystemFileCalls(); }
    CallsReplaced(const CallsReplaced&) = delete;
    CallsReplaced& operator=(const CallsReplaced&) = delete;
};
