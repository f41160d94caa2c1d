// CStepRangeSpinBox: an integer field whose arrows (buttons, arrow and page
// keys, wheel) stay inside a stepping range, while typing may go beyond it
// up to the spin box's own range. Stepping from a typed value outside the
// stepping range lands on its nearest end.
#pragma once

#include <QSpinBox>

#include <optional>

class CStepRangeSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CStepRangeSpinBox(QWidget* parent = nullptr);

    void setSteppingRange(int minimum, int maximum);
    // The number the field shows now, also while it is being typed; nothing
    // when the field is empty.
    std::optional<int> typedValue() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_stepMinimum; // until set, the spin box's own range
    int m_stepMaximum;
};
