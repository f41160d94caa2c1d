/*
 * Asks for a user name and a password typed twice, and keeps them only when everything passes. The
 * byte limits are applied twice: while typing through LimitToCp932, and again when accept() reads
 * the fields. Since reject() does nothing, a successful accept() is the way the user gets out of
 * the dialog. Until then userName() and password() return empty strings, even after setUserName,
 * which fills only the field.
 */
#include "dialogs/DlgWelcome.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgWelcome::CDlgWelcome(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_editUserName(new QLineEdit(this)),
      m_editPassword(new QLineEdit(this)), m_editPasswordAgain(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("暦丸へようこそ！"));
    setFont(ui::DialogFont());
    setModal(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgWelcome::accept);
    // The button is connected like any other Cancel, but it reaches the empty reject() and the
    // dialog stays open.
    connect(cancel, &QPushButton::clicked, this, &CDlgWelcome::reject);

    m_editUserName->setObjectName(QStringLiteral("userName"));
    m_editPassword->setObjectName(QStringLiteral("password"));
    m_editPasswordAgain->setObjectName(QStringLiteral("passwordAgain"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPasswordAgain->setEchoMode(QLineEdit::Password);
    // The limits count bytes in code page 932, where a kanji takes two: 24 bytes hold 12 kanji or
    // 24 ASCII letters.
    ui::LimitToCp932(*m_editUserName, kUserNameBytes);
    ui::LimitToCp932(*m_editPassword, kPasswordBytes);
    ui::LimitToCp932(*m_editPasswordAgain, kPasswordBytes);
    for (QLineEdit* edit : {m_editUserName, m_editPassword, m_editPasswordAgain})
        edit->setMinimumWidth(ui::DialogUnitsX(*this, 63));
    for (QPushButton* button : {ok, cancel}) button->setMinimumWidth(ui::DialogUnitsX(*this, 50));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾕｰｻﾞｰ名"), u'U', m_editUserName, this), 0, 0);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ入力"), u'P', m_editPassword, this), 1, 0);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ再入力"), u'A', m_editPasswordAgain, this), 2, 0);
    grid->addWidget(m_editUserName, 0, 1);
    grid->addWidget(m_editPassword, 1, 1);
    grid->addWidget(m_editPasswordAgain, 2, 1);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 1, 2);

    // The template's order, which starts on OK.
    setTabOrder(ok, cancel);
    // Each call places its second widget directly after its first, so the calls have to follow the
    // chain from OK to the repeated password.
    setTabOrder(cancel, m_editUserName);
    setTabOrder(m_editUserName, m_editPassword);
    setTabOrder(m_editPassword, m_editPasswordAgain);
    ok->setFocus();
}

void CDlgWelcome::setUserName(const CString& userName) { ui::SetFieldText(*m_editUserName, userName); }

// The fields are read in the order they appear, and the first one refused ends the attempt with
// nothing stored.
void CDlgWelcome::accept() {
    const auto userName = ui::ReadField(*m_editUserName, kUserNameBytes);
    if (!userName) return;
    const auto password = ui::ReadField(*m_editPassword, kPasswordBytes);
    if (!password) return;
    const auto again = ui::ReadField(*m_editPasswordAgain, kPasswordBytes);
    if (!again) return;
    // The comparison is exact, including upper and lower case, and two empty entries count as
    // equal. A mismatch is reported on the second field, so the first entry can stay.
    if (*password != *again) {
        ui::RefuseField(*m_editPasswordAgain, QStringLiteral("再入力が違います！"));
        return;
    }
    // Both members are set together after the last check, so a failed attempt never leaves a new
    // name beside an old password.
    m_userName = *userName;
    m_password = *password;
    QDialog::accept();
}
