/*
 * Asks for a car name and fuel type in a modal dialog. The caller sets both, runs the dialog and
 * reads them back. The name is copied to m_carName only when OK passes, whereas fuelType() reads
 * the radio buttons directly and so shows a changed choice even after Cancel.
 */
#include "dialogs/DlgCarName.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"
#include "widgets/QtText.h"
#include "widgets/RadioChoice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

CDlgCarName::CDlgCarName(QWidget* parent)
    : QDialog(parent), m_editName(new QLineEdit(this)), m_fuelTypes(new CRadioChoice(this)) {
    setWindowTitle(QStringLiteral("車の名前"));
    setFont(ui::DialogFont());
    setModal(true);

    QLabel* label = ui::FieldLabel(QStringLiteral("車の名前は？"), u'N', m_editName, this);
    m_editName->setObjectName(QStringLiteral("carName"));
    m_editName->setMinimumWidth(ui::DialogUnitsX(*this, 124));
    ui::LimitToCp932(*m_editName, kNameBytes);

    auto* group = new QGroupBox(QStringLiteral("燃料の種類は？"), this);
    auto* radios = new QHBoxLayout(group);
    // The order gives each fuel its number, as addChoice is passed none: 軽油 is 0, ｶﾞｿﾘﾝ 1, ﾊｲｵｸ 2.
    const std::pair<QString, QChar> fuels[] = {
        {QStringLiteral("軽油"), u'K'}, {QStringLiteral("ｶﾞｿﾘﾝ"), u'G'}, {QStringLiteral("ﾊｲｵｸ"), u'H'}};
    for (const auto& [fuel, key] : fuels) radios->addWidget(m_fuelTypes->addChoice(fuel, key, group));

    const auto [ok, cancel] = ui::AddOkCancelButtons(*this);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_editName, 1, 0);
    // Spans rows 2 and 3, so OK and Cancel, aligned towards each other, sit together beside it.
    grid->addWidget(group, 2, 0, 2, 1);
    grid->addWidget(ok, 2, 1, Qt::AlignBottom);
    grid->addWidget(cancel, 3, 1, Qt::AlignTop);

    setFuelType(1);
    m_editName->setFocus();
}

void CDlgCarName::setCarName(const CString& name) { ui::SetFieldText(*m_editName, name); }

void CDlgCarName::setFuelType(int fuelType) { m_fuelTypes->setValue(fuelType); }

int CDlgCarName::fuelType() const { return m_fuelTypes->value(); }

void CDlgCarName::accept() {
    const auto name = ui::ReadField(*m_editName, kNameBytes);
    // No value keeps the dialog open with m_carName as it was; an empty name is a value and
    // passes.
    if (!name) return;
    m_carName = *name;
    QDialog::accept();
}
