/*
 * Edits one contact in four text fields. The setters write to the edits, while the getters return
 * members that accept() fills, so a value just set is not read back until OK passes. accept()
 * reads and checks all fields before it stores any, which keeps the members of the last accepted
 * OK whole when one is refused.
 */
#include "dialogs/DlgContact.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"
#include "widgets/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One labelled field: the label names the edit for screen readers.
QLineEdit* AddField(QDialog& dialog, QGridLayout& grid, int row, const QString& label, QChar key,
                    const QString& objectName, int maxBytes, int widthUnits) {
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(objectName);
    ui::LimitToCp932(*edit, maxBytes);
    edit->setMinimumWidth(ui::DialogUnitsX(dialog, widthUnits));
    grid.addWidget(ui::FieldLabel(label, key, edit, &dialog), row, 0);
    // Aligned left, an edit keeps its own width instead of filling the column, so the widths
    // passed by the constructor show.
    grid.addWidget(edit, row, 1, Qt::AlignLeft);
    return edit;
}

} // namespace

CDlgContact::CDlgContact(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("お友達の連絡先を入力できます。"));
    setFont(ui::DialogFont());
    setModal(true);
    const auto buttons = ui::AddOkCancelButtons(*this);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_editName = AddField(*this, *grid, 0, QStringLiteral("name"), u'N', QStringLiteral("name"), kNameBytes, 70);
    m_editEmail = AddField(*this, *grid, 1, QStringLiteral("e-mail"), u'E', QStringLiteral("email"), kEmailBytes, 108);
    m_editPhone = AddField(*this, *grid, 2, QStringLiteral("携帯"), u'P', QStringLiteral("phone"), kPhoneBytes, 98);
    m_editOther = AddField(*this, *grid, 3, QStringLiteral("その他"), u'O', QStringLiteral("other"), kOtherBytes, 99);
    // Column 2 holds no widget; it is the gap between the edits and the buttons in column 3.
    grid->setColumnMinimumWidth(2, ui::DialogUnitsX(*this, 10));
    grid->addWidget(buttons.ok, 2, 3);
    grid->addWidget(buttons.cancel, 3, 3);

    // Qt's default tab order is creation order, which would put the buttons first, as they are
    // made before the fields.
    ui::SetTabOrder({m_editName, m_editEmail, m_editPhone, m_editOther, buttons.ok, buttons.cancel});
    m_editName->setFocus();
}

void CDlgContact::setName(const CString& name) { ui::SetFieldText(*m_editName, name); }
void CDlgContact::setEmail(const CString& email) { ui::SetFieldText(*m_editEmail, email); }
void CDlgContact::setPhone(const CString& phone) { ui::SetFieldText(*m_editPhone, phone); }
void CDlgContact::setOther(const CString& other) { ui::SetFieldText(*m_editOther, other); }

void CDlgContact::accept() {
    // Read as name, phone, other, e-mail, not in screen order: if phone and e-mail both fail,
    // phone is the one that stops OK.
    const auto name = ui::ReadField(*m_editName, kNameBytes);
    if (!name) return;
    const auto phone = ui::ReadField(*m_editPhone, kPhoneBytes);
    if (!phone) return;
    const auto other = ui::ReadField(*m_editOther, kOtherBytes);
    if (!other) return;
    const auto email = ui::ReadField(*m_editEmail, kEmailBytes);
    if (!email) return;
    // Tested after all the reads, so a field that gives no value is handled before a missing name.
    if (name->IsEmpty()) {
        ui::RefuseField(*m_editName, QStringLiteral("名前だけでも入力してね。"));
        return;
    }
    m_name = *name;
    m_email = *email;
    m_phone = *phone;
    m_other = *other;
    QDialog::accept();
}
