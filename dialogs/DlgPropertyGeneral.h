// CDlgProAll: the sheet's page "暦丸全般": the user name, the start-up
// password and security switches, the password change, the window settings,
// the backups of saved files and the pointer shape over the page.
#pragma once

#include "dialogs/DlgPropertyPage.h"

class CRadioChoice;
class QCheckBox;
class QLineEdit;

class CDlgProAll : public CDlgPropertyPage {
    Q_OBJECT
public:
    static constexpr int kUserNameBytes = 24;

    explicit CDlgProAll(QWidget* parent = nullptr);

    void LoadFrom(const CSettings& values) override;
    bool SaveTo(CSettings& values) override;

private slots:
    // A new password lives on the page until the sheet is confirmed.
    void OnChangePassword();
    void OnFileInfo();

private:
    QLineEdit* const m_editUserName;  // 1014
    QCheckBox* const m_startPassword; // 1026
    QCheckBox* const m_securityOn;    // 1037
    QCheckBox* const m_alwaysOnTop;   // 1028
    QCheckBox* const m_noDoubleStart; // 1039
    QCheckBox* const m_backup;        // a save keeps the file it replaces
    CRadioChoice* const m_cursorShape;
    CString m_password; // stored form
};
