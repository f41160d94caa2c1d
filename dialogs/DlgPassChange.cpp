/*
 * Asks for the old password and twice for a new one, and closes with OK once every check in accept
 * has passed. The stored form it compares with is handed in by the caller, who fetches the new
 * password afterwards and protects it; the dialog itself saves nothing.
 */
#include "dialogs/DlgPassChange.h"

#include "settings/Credentials.h"
#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgPassChange::CDlgPassChange(const CString& storedPassword, QWidget* parent)
    : QDialog(parent), m_editOld(new QLineEdit(this)), m_editNew(new QLineEdit(this)), m_editAgain(new QLineEdit(this)),
      m_storedPassword(storedPassword) {
    setWindowTitle(QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"));
    setFont(ui::DialogFont());
    setModal(true);

    // The order here is also the row order below, where labels and keys are matched by index.
    const std::pair<QLineEdit*, int> edits[] = {
        {m_editOld, kOldPasswordBytes}, {m_editNew, kNewPasswordBytes}, {m_editAgain, kNewPasswordBytes}};
    for (const auto& [edit, maxBytes] : edits) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(ui::DialogUnitsX(*this, 63));
        ui::LimitToCp932(*edit, maxBytes);
    }
    m_editOld->setObjectName(QStringLiteral("oldPassword"));
    m_editNew->setObjectName(QStringLiteral("newPassword"));
    m_editAgain->setObjectName(QStringLiteral("newPasswordAgain"));
    const auto [ok, cancel] = ui::AddOkCancelButtons(*this);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const QString labels[] = {QStringLiteral("古いﾊﾟｽﾜｰﾄﾞ"), QStringLiteral("新しいﾊﾟｽﾜｰﾄﾞの入力"),
                              QStringLiteral("新しいﾊﾟｽﾜｰﾄﾞの再入力")};
    const QChar keys[] = {u'O', u'N', u'A'};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(ui::FieldLabel(labels[row], keys[row], edits[row].first, this), row, 0);
        grid->addWidget(edits[row].first, row, 1);
    }
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 1, 2);

    ui::SetTabOrder({m_editOld, m_editNew, m_editAgain, ok, cancel});
    m_editOld->setFocus();
}

void CDlgPassChange::accept() {
    // Uses the same byte limit as the field was given in the constructor; a field that yields no
    // value leaves the dialog open.
    const auto oldPassword = ui::ReadField(*m_editOld, kOldPasswordBytes);
    if (!oldPassword) return;
    const auto newPassword = ui::ReadField(*m_editNew, kNewPasswordBytes);
    if (!newPassword) return;
    const auto again = ui::ReadField(*m_editAgain, kNewPasswordBytes);
    if (!again) return;
    // Tested before the new entries are compared, so a wrong old password is the error reported
    // when both are wrong.
    if (!settings::CheckPassword(*oldPassword, m_storedPassword)) {
        ui::RefuseField(*m_editOld, QStringLiteral("古いﾊﾟｽﾜｰﾄﾞが違います！"));
        return;
    }
    if (*newPassword != *again) {
        ui::RefuseField(*m_editAgain, QStringLiteral("再入力が違います！"));
        return;
    }
    // Set after the last check, so newPassword() stays empty when the dialog is cancelled.
    m_newPassword = *newPassword;
    QDialog::accept();
}
