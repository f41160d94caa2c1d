// The file-system calls through which platform/FileIO reads and saves, in
// one table. Every call of a read, a change check and a save goes through it,
// so a test can replace an entry to make any single call fail and check that
// the old file, and nothing else, is left behind.
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>
#include <sys/types.h>

struct CFileSystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buffer, size_t count);
    ssize_t (*write)(int fd, const void* buffer, size_t count);
    int (*fstat)(int fd, struct stat* status);
    int (*stat)(const char* path, struct stat* status);
    int (*lstat)(const char* path, struct stat* status);
    ssize_t (*readlink)(const char* path, char* buffer, size_t size);
    int (*access)(const char* path, int mode);
    int (*fchmod)(int fd, mode_t mode);
    int (*flock)(int fd, int operation);
    int (*fsync)(int fd);
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*close)(int fd);
};

#else

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The Win32 calls, each with the arguments a read or a save varies; a failing
// call returns what the system's does and leaves its error in GetLastError().
struct CFileSystemCalls {
    HANDLE (*createFile)(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
    BOOL (*readFile)(HANDLE file, void* buffer, DWORD count, DWORD* done);
    BOOL (*writeFile)(HANDLE file, const void* buffer, DWORD count, DWORD* done);
    DWORD (*getFileType)(HANDLE file);
    BOOL (*getFileInformation)(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);
    DWORD (*getFileAttributes)(const wchar_t* path);
    DWORD (*getFinalPathName)(HANDLE file, wchar_t* buffer, DWORD size);
    BOOL (*flushFileBuffers)(HANDLE file);
    BOOL (*replaceFile)(const wchar_t* replaced, const wchar_t* replacement, DWORD flags);
    BOOL (*moveFile)(const wchar_t* from, const wchar_t* to, DWORD flags);
    BOOL (*deleteFile)(const wchar_t* path);
    HANDLE (*findFirstFile)(const wchar_t* pattern, WIN32_FIND_DATAW* found);
    BOOL (*findNextFile)(HANDLE search, WIN32_FIND_DATAW* found);
    BOOL (*findClose)(HANDLE search);
    BOOL (*closeHandle)(HANDLE file);
};

#endif

// The system's own calls.
const CFileSystemCalls& SystemFileCalls();
// The table in use; the system's calls unless a test has replaced some.
CFileSystemCalls& FileCalls();
