// CDlgContact: one entry of the address book. Every field has its byte limit
// (name 16, e-mail 29, phone 19, other 26); OK holds only with a name.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class QLineEdit;

class CDlgContact : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameBytes = 16;
    static constexpr int kEmailBytes = 29;
    static constexpr int kPhoneBytes = 19;
    static constexpr int kOtherBytes = 26;

    explicit CDlgContact(QWidget* parent = nullptr);

    void setName(const CString& name);
    void setEmail(const CString& email);
    void setPhone(const CString& phone);
    void setOther(const CString& other);
    // The fields of the last accepted OK.
    CString name() const { return m_name; }
    CString email() const { return m_email; }
    CString phone() const { return m_phone; }
    CString other() const { return m_other; }

public slots:
    void accept() override;

private:
    QLineEdit* m_editName;  // 1014
    QLineEdit* m_editEmail; // 1016
    QLineEdit* m_editPhone; // 1022
    QLineEdit* m_editOther; // 1017
    CString m_name, m_email, m_phone, m_other;
};
