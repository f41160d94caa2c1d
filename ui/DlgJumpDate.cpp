#include "ui/DlgJumpDate.h"

#include "ui/DialogSupport.h"
#include "ui/EntryDialogSupport.h"
#include "ui/MessageBox.h"
#include "ui/StepRangeSpinBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// What one field accepts: its arrows stop at stepMin..stepMax, OK takes
// validMin..validMax, and typing goes up to typedMax so that a value just
// beyond reaches OK and is explained there rather than silently dropped.
struct DateField {
    const char* objectName;
    const char* unit;
    int stepMin, stepMax;
    int validMin, validMax;
    int typedMax;
    int widthUnits;
};

constexpr DateField kYear{"year", "年", 1950, 2100, 1, 9999, 99999, 44};
constexpr DateField kMonth{"month", "月", 1, 12, 1, 12, 99, 36};
constexpr DateField kDay{"day", "日", 1, 31, 1, 31, 99, 36};

CStepRangeSpinBox* MakeSpin(QDialog& dialog, const DateField& field) {
    auto* spin = new CStepRangeSpinBox(&dialog);
    spin->setObjectName(QString::fromLatin1(field.objectName));
    spin->setAccessibleName(QString::fromUtf8(field.unit));
    spin->setRange(0, field.typedMax);
    spin->setSteppingRange(field.stepMin, field.stepMax);
    spin->setMinimumWidth(ui::DialogUnitsX(dialog, field.widthUnits));
    return spin;
}

// True when spin holds a number of field's valid range; otherwise the user is
// told which numbers the field takes and the focus goes to it.
bool CheckField(QDialog& dialog, CStepRangeSpinBox& spin, const DateField& field) {
    const auto value = spin.typedValue();
    if (value && *value >= field.validMin && *value <= field.validMax) return true;
    ui::ShowMessageBox(&dialog, QStringLiteral("%1は%2から%3までの数字で入力してね。")
                                    .arg(QString::fromUtf8(field.unit))
                                    .arg(field.validMin)
                                    .arg(field.validMax));
    spin.setFocus(Qt::OtherFocusReason);
    spin.selectAll();
    return false;
}

} // namespace

CDlgJumpDate::CDlgJumpDate(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("指定日の表示"));
    setFont(ui::DialogFont()); // before the fields, whose widths follow it
    setModal(true);
    m_spinYear = MakeSpin(*this, kYear);
    m_spinMonth = MakeSpin(*this, kMonth);
    m_spinDay = MakeSpin(*this, kDay);
    const auto buttons = ui::AddOkCancelButtons(*this);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(new QLabel(QStringLiteral("何日を表示する？"), this), 0, 0, 1, 6);
    int column = 0;
    const auto addField = [&](CStepRangeSpinBox* spin, const DateField& field) {
        grid->addWidget(spin, 1, column++);
        grid->addWidget(new QLabel(QString::fromUtf8(field.unit), this), 1, column++);
    };
    addField(m_spinYear, kYear);
    addField(m_spinMonth, kMonth);
    addField(m_spinDay, kDay);
    grid->setColumnMinimumWidth(column++, ui::DialogUnitsX(*this, 10));
    grid->addWidget(buttons.ok, 1, column);
    grid->addWidget(buttons.cancel, 2, column);

    ui::SetTabOrder({m_spinYear, m_spinMonth, m_spinDay, buttons.ok, buttons.cancel});
    setDate(0, 0, 0);
    m_spinYear->setFocus();
}

void CDlgJumpDate::setDate(int year, int month, int day) {
    m_spinYear->setValue(year);
    m_spinMonth->setValue(month);
    m_spinDay->setValue(day);
}

void CDlgJumpDate::accept() {
    if (!CheckField(*this, *m_spinYear, kYear) || !CheckField(*this, *m_spinMonth, kMonth) ||
        !CheckField(*this, *m_spinDay, kDay))
        return;
    m_year = *m_spinYear->typedValue();
    m_month = *m_spinMonth->typedValue();
    m_day = *m_spinDay->typedValue();
    QDialog::accept();
}
