// CInstanceLock: the lock that says the organiser runs. The system holds it
// on an open file for this process until the process lets it go or ends,
// however it ends, so a crashed instance never leaves a lock behind and no
// process id has to be told apart from a new one with the same number.
// Nothing is written to the file, so taking the lock flushes nothing to
// disk. One implementation for POSIX systems (flock), one for Windows
// (LockFileEx).
#pragma once

#include <QString>
#include <QtGlobal>

class CInstanceLock {
public:
    enum class Result { taken, heldElsewhere, unavailable };

    explicit CInstanceLock(QString path) : m_path(std::move(path)) {}
    ~CInstanceLock() { Release(); }
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the lock, making the file when it is missing: unavailable when
    // the file cannot be opened at all (a folder that cannot be written).
    // Another CInstanceLock on the same file, in this process or another,
    // holds it elsewhere.
    Result TryLock();
    void Release();
    bool isLocked() const { return m_handle != kNone; }

private:
    static constexpr qintptr kNone = -1; // no descriptor, or INVALID_HANDLE_VALUE

    QString m_path;
    qintptr m_handle = kNone; // the open file that holds the lock
};
