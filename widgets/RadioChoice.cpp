#include "widgets/RadioChoice.h"

#include <QRadioButton>

QRadioButton* CRadioChoice::addChoice(const QString& text, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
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
    return checked >= 0 ? checked : m_kept;
}
