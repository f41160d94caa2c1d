// CSingleInstance: finds out whether the organiser already runs for this user
// and lets a second start ask the running one to come forward, or to open a
// file there. A lock file in
// a folder that only the user can write (the settings folder) alone decides
// whether an instance runs; the local socket beside it only carries the
// requests, and a socket of another user is never trusted.
#pragma once

#include "app/InstanceLock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live; made, open to the user
    // alone, when it is missing.
    explicit CSingleInstance(QString folder, QObject* parent = nullptr);

    // The organiser's settings folder, the same for every start.
    static QString DefaultFolder();

    // Takes the lock of the running organiser and listens for requests to
    // raise its window. False when another instance holds the lock; an
    // instance that crashed holds none. When no lock can be made at all (a
    // folder that cannot be written), the start goes on.
    bool TryToRun();
    // Asks the running instance to restore and raise its window; false when
    // none of this user answers.
    bool AskToRaise() const;
    // Asks the running instance to come forward and open the file at path
    // (absolute); false when none of this user answers.
    bool AskToOpen(const QString& path) const;

    // The socket's name: a path beside the lock where it fits (Unix).
    QString SocketName() const;
    QString LockPath() const;

signals:
    void raiseRequested();
    void openRequested(const QString& path);

private:
    void Listen();
    void OnNewConnection();
    bool Send(const QByteArray& request) const;
    void Handle(const QByteArray& request);

    QString m_folder;
    CInstanceLock m_lock;
    QLocalServer m_server;
};
