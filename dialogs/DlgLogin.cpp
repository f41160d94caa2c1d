/*
 * Arranges the fields and buttons inherited from CDlgCredentials in two rows, passing the base
 * class a limit of kFieldBytes and a flag that keeps the window above others.
 */
#include "dialogs/DlgLogin.h"

#include "widgets/DialogSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgLogin::CDlgLogin(const CString& userName, const CString& storedPassword, QWidget* parent)
    : CDlgCredentials(userName, storedPassword, kFieldBytes, parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("暦丸ﾛｸﾞｲﾝ"));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾕｰｻﾞｰ名"), u'U', m_editUserName, this), 0, 0);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), u'P', m_editPassword, this), 1, 0);
    grid->addWidget(m_editUserName, 0, 1);
    grid->addWidget(m_editPassword, 1, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(m_cancel, 1, 2);

    // The template's order, which starts on the password.
    setTabOrder(m_editPassword, m_ok);
    // Each call links one pair, so they must run in this order to chain password, OK, Cancel and
    // user name.
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_editUserName);
    m_editPassword->setFocus();
}
