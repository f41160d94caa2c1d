// CDlgLogin: the password asked when a new document starts (and so at program
// start) while the start-up password is on. Both fields take 12 bytes.
#pragma once

#include "dialogs/DlgCredentials.h"

class CDlgLogin : public CDlgCredentials {
    Q_OBJECT
public:
    static constexpr int kFieldBytes = 12;

    CDlgLogin(const CString& userName, const CString& storedPassword, QWidget* parent = nullptr);
};
