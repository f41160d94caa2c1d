#include "app/LocalPeer.h"

#include <memory>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

struct HandleCloser {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The user a process runs as, as the bytes of its TOKEN_USER; empty when
// the process cannot be asked.
std::vector<char> UserOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    const Handle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    return user;
}

PSID Sid(std::vector<char>& user) { return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid; }

} // namespace

bool PeerIsThisUser(qintptr socket, LocalPeer peer) {
    // A named pipe's name is open to every session: whoever made it first
    // may answer, so its process is asked who it runs as.
    const auto pipe = reinterpret_cast<HANDLE>(socket);
    ULONG pid = 0;
    const BOOL known = peer == LocalPeer::Server ? ::GetNamedPipeServerProcessId(pipe, &pid)
                                                 : ::GetNamedPipeClientProcessId(pipe, &pid);
    if (!known) return false;
    const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return false;
    std::vector<char> theirs = UserOf(process.get());
    std::vector<char> mine = UserOf(::GetCurrentProcess());
    return !theirs.empty() && !mine.empty() && ::EqualSid(Sid(theirs), Sid(mine));
}
