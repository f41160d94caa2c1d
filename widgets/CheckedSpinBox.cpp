/*
 * Holds its current number only as the text of the line edit: setValue writes it and value parses
 * it back for the other methods. Each text change passes through rememberNumber, so that
 * restoreLastNumber has a number to put back when editing finishes. The two ranges stay apart:
 * stepBy and stepEnabled use the spin range, checkedValue the check range.
 */
#include "widgets/CheckedSpinBox.h"

#include "widgets/DialogSupport.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

CCheckedSpinBox::CCheckedSpinBox(Kind kind, QWidget* parent) : QAbstractSpinBox(parent), m_kind(kind) {
    connect(lineEdit(), &QLineEdit::textChanged, this, &CCheckedSpinBox::rememberNumber);
    connect(this, &QAbstractSpinBox::editingFinished, this, &CCheckedSpinBox::restoreLastNumber);
}

void CCheckedSpinBox::setSpinRange(double minimum, double maximum) {
    m_spinMin = minimum;
    m_spinMax = maximum;
}

void CCheckedSpinBox::setCheckRange(double minimum, double maximum) {
    m_checkMin = minimum;
    m_checkMax = maximum;
}

void CCheckedSpinBox::setRefusal(const QString& message) { m_refusal = message; }

void CCheckedSpinBox::setRestoresLastNumber(bool restores) { m_restoresLastNumber = restores; }

void CCheckedSpinBox::setValue(double value) {
    // An integer field drops the fraction toward zero, so -2.7 shows as -2; fifteen significant
    // digits keep binary rounding out of a decimal, so 0.1 + 0.2 shows as 0.3.
    lineEdit()->setText(m_kind == Kind::integer ? QString::number(static_cast<long long>(std::trunc(value)))
                                                : QString::number(value, 'g', 15));
}

std::optional<double> CCheckedSpinBox::value() const {
    const QString text = lineEdit()->text().trimmed();
    bool ok = false;
    const double number = m_kind == Kind::integer ? static_cast<double>(text.toLongLong(&ok)) : text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<double> CCheckedSpinBox::checkedValue() {
    const auto number = value();
    if (number && *number >= m_checkMin && *number <= m_checkMax) return number;
    ui::RefuseField(*lineEdit(), refusal());
    return std::nullopt;
}

QString CCheckedSpinBox::refusal() const {
    if (!m_refusal.isEmpty()) return m_refusal;
    const QString kindWord = m_kind == Kind::integer ? QStringLiteral("整数") : QStringLiteral("数値");
    return QStringLiteral("%1 から %2 までの%3を入力してください。").arg(m_checkMin).arg(m_checkMax).arg(kindWord);
}

void CCheckedSpinBox::stepBy(int steps) {
    // A field that holds no number starts at the bottom of the range; the
    // decimal field keeps its tenths.
    const auto from = value();
    // A typed number may lie outside the spin range until the clamp pulls it back: with 0 to 100,
    // one step down from 150 gives 100, not 149.
    setValue(from ? std::clamp(*from + steps, m_spinMin, m_spinMax) : m_spinMin);
    selectAll(); // so that typing replaces the stepped number
}

// An empty field or a lone sign is Acceptable too, though value finds no number in it.
QValidator::State CCheckedSpinBox::validate(QString& input, int&) const {
    // Digits only (a sign, so that a shown negative value can still be
    // edited), short enough that no number overflows; the range is checked on OK.
    static const QRegularExpression integer(QStringLiteral("^\\s*-?\\d{0,9}\\s*$"));
    static const QRegularExpression decimal(QStringLiteral("^\\s*-?\\d{0,9}(\\.\\d{0,9})?\\s*$"));
    const QRegularExpression& pattern = m_kind == Kind::integer ? integer : decimal;
    return pattern.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled CCheckedSpinBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const auto number = value();
    // Either arrow then fills in the spin minimum.
    if (!number) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*number < m_spinMax) enabled |= StepUpEnabled;
    if (*number > m_spinMin) enabled |= StepDownEnabled;
    return enabled;
}

void CCheckedSpinBox::rememberNumber() {
    // Numbers passed on the way count: backspacing 25 through 2 to nothing leaves 2 remembered,
    // while clearing the field at once leaves 25.
    if (const auto number = value()) m_lastNumber = number;
}

void CCheckedSpinBox::restoreLastNumber() {
    if (m_restoresLastNumber && !value() && m_lastNumber) setValue(*m_lastNumber);
}
