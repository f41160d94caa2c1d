/*
 * Offers two radio buttons for the holiday rules and carries the choice between the settings and
 * the page through LoadFrom and SaveTo.
 */
#include "dialogs/DlgPropertyCalendar.h"

#include "widgets/DialogSupport.h"
#include "widgets/RadioChoice.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgProCare::CDlgProCare(QWidget* parent) : CDlgPropertyPage(parent), m_shukujitsu(new CRadioChoice(this)) {
    setFont(ui::DialogFont());
    auto* group = new QGroupBox(QStringLiteral("祝日の決め方"), this);
    auto* radios = new QVBoxLayout(group);
    // The order of the two choices matters: the setting holds 0 for the law in force and 1 for the
    // rules of 2000.
    radios->addWidget(m_shukujitsu->addChoice(QStringLiteral("その日に施行されていた祝日法に従う"), u'J', group));
    radios->addWidget(
        m_shukujitsu->addChoice(QStringLiteral("2000年当時の祝日の決まりをすべての年に使う"), u'2', group));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
}

void CDlgProCare::LoadFrom(const CSettings& values) { m_shukujitsu->setValue(values.shukujitsu); }

bool CDlgProCare::SaveTo(CSettings& values) {
    values.shukujitsu = m_shukujitsu->value();
    return true;
}
