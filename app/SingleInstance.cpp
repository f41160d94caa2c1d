#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

CSingleInstance::CSingleInstance(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

QString CSingleInstance::DefaultName() {
#ifdef Q_OS_UNIX
    // A bare name would be a socket in the shared temporary folder, where
    // another user could take it first and keep the organiser from starting.
    // The runtime folder belongs to this user alone.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("kirobun-vemora"));
#endif
    // The home folder tells the users of one machine apart on every platform.
    const QByteArray user = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("kirobun-vemora-") + QString::fromLatin1(user.left(16));
}

bool CSingleInstance::IsAnotherRunning() const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    return socket.waitForConnected(kConnectTimeoutMs);
}

bool CSingleInstance::AskToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool CSingleInstance::Listen() {
    if (m_server.listen(m_name)) return true;
    // Nobody answered under the name, so what holds it was left by a crash.
    if (m_server.serverError() != QAbstractSocket::AddressInUseError) return false;
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
