/*
 * Holds the fields, buttons and password check of a credentials dialog. It sets up no layout: a
 * derived class places the protected widgets. accept() compares the typed password with the one
 * given at construction and keeps only the user name, so the typed password is not stored in a
 * member.
 */
#include "dialogs/DlgCredentials.h"

#include "settings/Credentials.h"
#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/QtText.h"

#include <QLineEdit>
#include <QPushButton>

CDlgCredentials::CDlgCredentials(const CString& userName, const CString& storedPassword, int maxBytes, QWidget* parent,
                                 Qt::WindowFlags flags)
    : QDialog(parent, flags), m_editUserName(new QLineEdit(ui::ToFieldText(userName), this)),
      m_editPassword(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)), m_storedPassword(storedPassword), m_maxBytes(maxBytes) {
    setFont(ui::DialogFont());
    setModal(true);
    m_editUserName->setObjectName(QStringLiteral("userName"));
    m_editPassword->setObjectName(QStringLiteral("password"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    ui::LimitToCp932(*m_editUserName, maxBytes);
    ui::LimitToCp932(*m_editPassword, maxBytes);
    for (QLineEdit* edit : {m_editUserName, m_editPassword}) edit->setMinimumWidth(ui::DialogUnitsX(*this, 63));
    for (QPushButton* button : {m_ok, m_cancel}) button->setMinimumWidth(ui::DialogUnitsX(*this, 50));
    // Makes Enter in a field press OK.
    m_ok->setDefault(true);
    // accept is virtual, so an override in a derived class is what the button calls.
    connect(m_ok, &QPushButton::clicked, this, &CDlgCredentials::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgCredentials::reject);
}

void CDlgCredentials::accept() {
    const auto userName = ui::ReadField(*m_editUserName, m_maxBytes);
    if (!userName) return;
    const auto password = ui::ReadField(*m_editPassword, m_maxBytes);
    if (!password) return;
    // A mismatch returns before m_typedUserName is set and leaves the dialog open for another try.
    if (!settings::CheckPassword(*password, m_storedPassword)) {
        ui::RefuseField(*m_editPassword, QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います！"));
        return;
    }
    m_typedUserName = *userName;
    QDialog::accept();
}
