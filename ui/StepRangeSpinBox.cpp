/*
 * Keeps a stepping range apart from the spin box's own range. Steps and the enabled state of the
 * arrows both start from the typed number, or from value() when the text is no number.
 */
#include "ui/StepRangeSpinBox.h"

#include <algorithm>

CStepRangeSpinBox::CStepRangeSpinBox(QWidget* parent)
    : QSpinBox(parent), m_stepMinimum(minimum()), m_stepMaximum(maximum()) {}

void CStepRangeSpinBox::setSteppingRange(int minimum, int maximum) {
    m_stepMinimum = minimum;
    // A maximum below the minimum is raised to it, because std::clamp needs ordered bounds.
    m_stepMaximum = std::max(minimum, maximum);
}

std::optional<int> CStepRangeSpinBox::typedValue() const {
    bool ok = false;
    const int typed = locale().toInt(cleanText(), &ok);
    return ok ? std::optional<int>(typed) : std::nullopt;
}

void CStepRangeSpinBox::stepBy(int steps) {
    const int current = typedValue().value_or(value());
    // With a range of 1 to 10, stepping down from a typed 50 gives 49, clamped to 10.
    const int target = std::clamp(current + steps * singleStep(), m_stepMinimum, m_stepMaximum);
    setValue(target);
    selectAll();
}

QAbstractSpinBox::StepEnabled CStepRangeSpinBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const int current = typedValue().value_or(value());
    StepEnabled enabled = StepNone;
    if (current < m_stepMaximum) enabled |= StepUpEnabled;
    if (current > m_stepMinimum) enabled |= StepDownEnabled;
    return enabled;
}
