// CDlgPassChange: a new password, typed twice, granted only to whoever knows
// the current one. OK holds when the old password matches the stored form
// and both new entries agree byte for byte; an empty new password is allowed.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class QLineEdit;

class CDlgPassChange : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOldPasswordBytes = 24;
    static constexpr int kNewPasswordBytes = 12;

    // storedPassword: the current password's stored form (or an old plain value).
    explicit CDlgPassChange(const CString& storedPassword, QWidget* parent = nullptr);

    // The new password as typed, after OK; the caller stores its protected form.
    CString newPassword() const { return m_newPassword; }

public slots:
    void accept() override;

private:
    QLineEdit* const m_editOld;   // 1025
    QLineEdit* const m_editNew;   // 1026
    QLineEdit* const m_editAgain; // 1027
    const CString m_storedPassword;
    CString m_newPassword;
};
