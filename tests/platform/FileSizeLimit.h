// While alive, no file of this process may grow beyond the given size: a write
// past it fails as on a full disk. Unlike permissions this holds for root too.
#pragma once

#if defined(_WIN32)

#include "platform/FileSystemCalls.h"

#include <algorithm>
#include <cstdint>

// Windows has no such limit of its own: the program's writes, which all go
// through its table of file calls, are cut at the limit and then fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes) : m_old(FileCalls().writeFile) {
        Limit() = bytes;
        FileCalls().writeFile = [](HANDLE file, const void* buffer, DWORD count, DWORD* done) -> BOOL {
            LARGE_INTEGER at{};
            if (!::SetFilePointerEx(file, LARGE_INTEGER{}, &at, FILE_CURRENT)) return FALSE;
            const auto written = static_cast<std::uint64_t>(at.QuadPart);
            const std::uint64_t room = written < Limit() ? Limit() - written : 0;
            if (room == 0) {
                *done = 0;
                ::SetLastError(ERROR_DISK_FULL);
                return FALSE;
            }
            return SystemFileCalls().writeFile(file, buffer, static_cast<DWORD>(std::min<std::uint64_t>(count, room)),
                                               done);
        };
    }
    ~FileSizeLimit() { FileCalls().writeFile = m_old; }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    static std::uint64_t& Limit() {
        static std::uint64_t limit = 0;
        return limit;
    }

    decltype(CFileSystemCalls::writeFile) m_old;
};

#else

#include <csignal>
#include <stdexcept>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0) throw std::runtime_error("getrlimit");
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

#endif
