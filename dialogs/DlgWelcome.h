// CDlgWelcome: the first-run dialog that asks a new user for a name and a
// password, typed twice. It can only be left with OK, and OK holds only when
// the fields fit their limits and both passwords agree.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class QLineEdit;

class CDlgWelcome : public QDialog {
    Q_OBJECT
public:
    static constexpr int kUserNameBytes = 24;
    static constexpr int kPasswordBytes = 12;

    explicit CDlgWelcome(QWidget* parent = nullptr);

    void setUserName(const CString& userName);
    // The values of the last accepted OK.
    CString userName() const { return m_userName; }
    CString password() const { return m_password; }

public slots:
    void accept() override;
    // Cancel, Escape and the close box leave the user no way round the first run.
    void reject() override {}

private:
    QLineEdit* m_editUserName;      // 1025
    QLineEdit* m_editPassword;      // 1026
    QLineEdit* m_editPasswordAgain; // 1027
    CString m_userName;
    CString m_password;
};
