// CDlgLock: the password asked before a file is opened, the text is exported
// or the settings are changed while security is on. The fields have no limit.
#pragma once

#include "dialogs/DlgCredentials.h"

class CDlgLock : public CDlgCredentials {
    Q_OBJECT
public:
    CDlgLock(const CString& userName, const CString& storedPassword, QWidget* parent = nullptr);
};
