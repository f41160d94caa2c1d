#include "app/InstanceLock.h"

#include <QDir>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {
HANDLE Handle(qintptr handle) { return reinterpret_cast<HANDLE>(handle); }
} // namespace

CInstanceLock::Result CInstanceLock::TryLock() {
    if (isLocked()) return Result::taken;
    const QString native = QDir::toNativeSeparators(m_path);
    // Shared for reading and writing: only the lock below decides, so a
    // backup or a virus scanner that opens the file keeps no start out.
    const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Result::unavailable;
    // A lock of the handle: a second handle in this process meets it as well.
    OVERLAPPED first{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION ? Result::heldElsewhere : Result::unavailable;
    }
    m_handle = reinterpret_cast<qintptr>(file);
    return Result::taken;
}

void CInstanceLock::Release() {
    if (!isLocked()) return;
    ::CloseHandle(Handle(m_handle)); // gives the lock back
    m_handle = kNone;
}
