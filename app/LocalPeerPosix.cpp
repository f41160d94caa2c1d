/*
 * Compares the user id the system reports for the socket's peer with this process's effective one;
 * a query that fails counts as another user.
 */
#include "app/LocalPeer.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

bool PeerIsThisUser(qintptr socket, LocalPeer) {
#if defined(Q_OS_LINUX)
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(static_cast<int>(socket), &uid, &gid) == 0 && uid == ::geteuid();
#endif
}
