// CCheckedSpinBox: a number field with up and down arrows, as the dialogs'
// edits with a spin control beside them work. The arrows (and the arrow keys)
// step within the spin range, while the field takes any number typed into it;
// whether the number is acceptable is decided on OK against the check range,
// which may be wider than the spin range.
#pragma once

#include <QAbstractSpinBox>

#include <optional>

class CCheckedSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class Kind { integer, decimal };

    explicit CCheckedSpinBox(Kind kind = Kind::integer, QWidget* parent = nullptr);

    void setSpinRange(double minimum, double maximum);
    void setCheckRange(double minimum, double maximum);
    // What OK tells the user about a refused number, in place of the check
    // range and the kind of number ("1 から 12 までの整数を入力してください。").
    void setRefusal(const QString& message);
    // Whether a field left without a number (emptied, or a lone sign) goes
    // back to its last number when the user presses Enter or leaves it, rather
    // than being refused on OK. Off until set.
    void setRestoresLastNumber(bool restores);

    // Shows value: an integer as "%d", a decimal in its shortest form ("25.5", "10").
    void setValue(double value);
    // The number in the field, or nothing when it holds none.
    std::optional<double> value() const;

    // The number when it lies in the check range. Otherwise nothing, after the
    // user was told the refusal and the focus was put on the field.
    std::optional<double> checkedValue();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    QString refusal() const;
    void rememberNumber();
    void restoreLastNumber();

    const Kind m_kind;
    double m_spinMin = 0, m_spinMax = 100;
    double m_checkMin = 0, m_checkMax = 100;
    QString m_refusal; // empty: the check range is named
    bool m_restoresLastNumber = false;
    std::optional<double> m_lastNumber;
};
