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
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QString kLockName = QStringLiteral("vemora.lock");
const QString kSocketName = QStringLiteral("vemora.socket");

} // namespace

CSingleInstance::CSingleInstance(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_lock(QDir(m_folder).filePath(kLockName)) {
    // The lock is held for as long as the organiser runs, so its age says
    // nothing; only a lock whose process is gone is stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

QString CSingleInstance::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kirobun"));
}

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
    if (!m_lock.tryLock(0) && m_lock.error() == QLockFile::LockFailedError) return false;
    Listen();
    return true;
}

void CSingleInstance::Listen() {
    // This instance holds the lock: whatever is left under the name belongs
    // to an instance that crashed.
    QLocalServer::removeServer(SocketName());
    m_server.listen(SocketName());
}

bool CSingleInstance::AskToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(SocketName());
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    if (!PeerIsThisUser(socket.socketDescriptor(), LocalPeer::Server)) {
        socket.abort();
        return false;
    }
    socket.write(kRaiseRequest);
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
            if (!socket->canReadLine()) return;
            // The only request there is; anything else is ignored.
            if (socket->readLine(64) == kRaiseRequest) emit raiseRequested();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        handle(); // the request may have arrived with the connection
    }
}
