// Who is at the other end of a local socket: the single-instance channel
// talks only to the user's own processes. One implementation for POSIX
// systems (the socket's peer credentials), one for Windows (the named pipe's
// process and its token).
#pragma once

#include <QtGlobal>

// Which end the peer is: the client that connected, or the server listening.
enum class LocalPeer { Client, Server };

// True when the process at the other end of the socket (QLocalSocket's
// descriptor) runs as this user.
bool PeerIsThisUser(qintptr socket, LocalPeer peer);
