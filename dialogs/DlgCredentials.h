// CDlgCredentials: what the login and lock dialogs share. The user name comes
// filled in and is not checked; OK closes only when the typed password is the
// stored one, and there is no limit on the attempts.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class CDlgCredentials : public QDialog {
    Q_OBJECT
public:
    // The user name as typed, after OK.
    CString typedUserName() const { return m_typedUserName; }

public slots:
    void accept() override;

protected:
    // maxBytes limits both fields (CCp932Validator::kNoLimit: no limit).
    CDlgCredentials(const CString& userName, const CString& storedPassword, int maxBytes, QWidget* parent,
                    Qt::WindowFlags flags = Qt::Dialog);

    QLineEdit* const m_editUserName; // 1025
    QLineEdit* const m_editPassword; // 1026
    QPushButton* const m_ok;
    QPushButton* const m_cancel;

private:
    const CString m_storedPassword;
    const int m_maxBytes;
    CString m_typedUserName;
};
