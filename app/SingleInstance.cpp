#include "app/SingleInstance.h"

#include "app/LocalPeer.h"
#include "platform/qt/PrivateFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

constexpr int kConnectTimeoutMs = 1000;
// The requests, one line each: "raise", or "open " and the file's path in
// Base64 (a path may hold any character but the line's end).
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kOpenRequest = QByteArrayLiteral("open ");
// Room for the longest path a system allows, in Base64.
constexpr qint64 kLongestRequest = 64 * 1024;
const QString kLockName = QStringLiteral("vemora.lock");
const QString kSocketName = QStringLiteral("vemora.socket");

// The locks this process holds: another instance in the same process (the
// tests make them) meets its own id in a lock that is not stale.
QSet<QString>& LocksHeldHere() {
    static QSet<QString> held;
    return held;
}

// The machine's name as a lock file records it.
QString ThisHostAsLocksNameIt() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

} // namespace

CSingleInstance::CSingleInstance(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_lock(QDir(m_folder).filePath(kLockName)) {
    // The lock is held for as long as the organiser runs, so its age says
    // nothing; only a lock whose process is gone is stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

CSingleInstance::~CSingleInstance() {
    if (m_lock.isLocked()) LocksHeldHere().remove(m_folder);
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
    if (!TakeLock()) return false;
    Listen();
    return true;
}

bool CSingleInstance::TakeLock() {
    bool taken = m_lock.tryLock(0);
    // A lock that names a running organiser which is this very process was
    // left by an earlier process that had the same id.
    if (!taken && m_lock.error() == QLockFile::LockFailedError && LockIsLeftByAnEarlierProcessWithThisId() &&
        m_lock.removeStaleLockFile())
        taken = m_lock.tryLock(0);
    if (taken) LocksHeldHere().insert(m_folder);
    // When no lock can be made at all, the start goes on without one.
    return taken || m_lock.error() != QLockFile::LockFailedError;
}

bool CSingleInstance::LockIsLeftByAnEarlierProcessWithThisId() const {
    qint64 pid = 0;
    QString host, application;
    if (!m_lock.getLockInfo(&pid, &host, &application)) return false;
    return pid == QCoreApplication::applicationPid() && host == ThisHostAsLocksNameIt() &&
           !LocksHeldHere().contains(m_folder);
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
