// Runs a check as a user without special rights. Root may write anywhere, so
// as root the check runs in a child process that has given its rights up;
// otherwise it runs right here. Shared by the file tests of every folder.
#pragma once

#include <optional>

#if defined(_WIN32)

// A Windows process uses no rights beyond its user's unless it asks for
// them, so the check runs right here.
template <class F>
std::optional<bool> AsOrdinaryUser(F f) {
    return f();
}

#else

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// The result of f, or nothing when the rights cannot be given up.
template <class F>
std::optional<bool> AsOrdinaryUser(F f) {
    if (::geteuid() != 0) return f();
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(3);
        ::_exit(f() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 3)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

#endif
