#include "app/SingleInstance.h"

#include "app/LocalPeer.h"
#include "platform/qt/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int kConnectTimeoutMs = 1000;
// The requests, one line each: "raise", or "open " and the file's path in
// Base64 (a path may hold any character but the line's end).
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kOpenRequest = QByteArrayLiteral("open ");
// Room for the longest path a system allows, in Base64.
constexpr qint64 kLongestRequest = 64 * 1024;
// Not the name of the earlier lock files ("vemora.lock"), which recorded
// the process in them: an earlier version started later would take this
// empty file for the lock of a running organiser.
const QString kLockName = QStringLiteral("vemora.instance");
const QString kSocketName = QStringLiteral("vemora.socket");

} // namespace

CSingleInstance::CSingleInstance(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_lock(LockPath()) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

QString CSingleInstance::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kirobun"));
}

QString CSingleInstance::LockPath() const { return QDir(m_folder).filePath(kLockName); }

QString CSingleInstance::SocketName() const {
#ifdef Q_OS_UNIX
    // A socket's path has room for about a hundred bytes.
    const QString beside = QDir(m_folder).filePath(kSocketName);
    if (QFile::encodeName(beside).size() < 100) return beside;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("kirobun-vemora"));
#endif
    // A name of the folder, in the shared place: whoever answers there is
    // asked nothing unless it runs as this user.
    const QByteArray folder = QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("kirobun-vemora-") + QString::fromLatin1(folder.left(16));
}

bool CSingleInstance::TryToRun() {
    MakePrivateFolder(m_folder);
    // When no lock can be made at all, the start goes on without one.
    if (m_lock.TryLock() == CInstanceLock::Result::heldElsewhere) return false;
    Listen();
    return true;
}

void CSingleInstance::Listen() {
    // This instance holds the lock: whatever is left under the name belongs
    // to an instance that crashed.
    QLocalServer::removeServer(SocketName());
    m_server.listen(SocketName());
}

bool CSingleInstance::AskToRaise() const { return Send(kRaiseRequest); }

bool CSingleInstance::AskToOpen(const QString& path) const {
    return Send(kOpenRequest + path.toUtf8().toBase64() + '\n');
}

bool CSingleInstance::Send(const QByteArray& request) const {
    QLocalSocket socket;
    socket.connectToServer(SocketName());
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    if (!PeerIsThisUser(socket.socketDescriptor(), LocalPeer::Server)) {
        socket.abort();
        return false;
    }
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket->socketDescriptor(), LocalPeer::Client)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto handle = [this, socket] {
            if (!socket->canReadLine()) {
                // A line longer than any request is no request.
                if (socket->bytesAvailable() > kLongestRequest) socket->abort();
                return;
            }
            Handle(socket->readLine(kLongestRequest + 1));
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        handle(); // the request may have arrived with the connection
    }
}

void CSingleInstance::Handle(const QByteArray& request) {
    if (request == kRaiseRequest) {
        emit raiseRequested();
    } else if (request.startsWith(kOpenRequest) && request.endsWith('\n')) {
        const QByteArray encoded = request.mid(kOpenRequest.size()).chopped(1);
        const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        const QString path = decoded ? QString::fromUtf8(*decoded) : QString();
        if (!path.isEmpty()) emit openRequested(path);
    }
    // Anything else is ignored.
}
