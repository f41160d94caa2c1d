// CSingleInstance: finds out whether the organiser already runs for this user
// and lets a second start ask the running one to come forward. The running
// instance listens on a local socket that only the same user can reach.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the local socket's name (or, on Unix, its absolute path).
    explicit CSingleInstance(QString name, QObject* parent = nullptr);

    // One name per user, the same for every start of the program; on Unix a
    // socket in the user's own runtime folder.
    static QString DefaultName();

    // True when an instance answers under the name.
    bool IsAnotherRunning() const;
    // Asks the running instance to restore and raise its window; false when
    // none answers.
    bool AskToRaise() const;
    // Takes the name for this instance. A name left behind by an instance
    // that crashed is cleared first.
    bool Listen();

signals:
    void raiseRequested();

private:
    void OnNewConnection();

    QString m_name;
    QLocalServer m_server;
};
