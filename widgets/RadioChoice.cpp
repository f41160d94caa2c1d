/*
 * Button ids double as the setting's values, and the number last set answers only while no button
 * is checked.
 */
#include "widgets/RadioChoice.h"

#include "widgets/DialogSupport.h"

#include <QRadioButton>

QRadioButton* CRadioChoice::addChoice(const QString& text, QChar key, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    ui::GiveAccessKey(*radio, key);
    // Counted before the button joins the group, so the first gets id 0 and the third id 2.
    addButton(radio, static_cast<int>(buttons().size()));
    return radio;
}

void CRadioChoice::setValue(int value) {
    m_kept = value;
    if (QAbstractButton* radio = button(value)) {
        radio->setChecked(true);
    } else if (QAbstractButton* checked = checkedButton()) {
        // An exclusive group keeps one button checked; lifting that shows no choice.
        setExclusive(false);
        checked->setChecked(false);
        setExclusive(true);
    }
}

int CRadioChoice::value() const {
    const int checked = checkedId();
    // checkedId() is -1 with none checked, so setValue(7) on three buttons reads back as 7.
    return checked >= 0 ? checked : m_kept;
}
