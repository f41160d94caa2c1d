/*
 * Asks for a year, month and day in three spin boxes built by one helper from constant
 * descriptions. setDate() writes to the boxes, while accept() checks them and copies the numbers
 * to m_year, m_month and m_day, which the getters return. Until the first accepted OK the getters
 * therefore return 0, not the date shown in the fields.
 */
#include "dialogs/DlgJumpDate.h"

#include "widgets/CheckedSpinBox.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// What one field accepts: its arrows stop at stepMin..stepMax, while OK takes
// any number of validMin..validMax, so that a year beyond the arrows can be typed.
struct DateField {
    const char* objectName;
    const char* unit;
    int stepMin, stepMax;
    int validMin, validMax;
    int widthUnits;
};

// The year is the one field whose two ranges differ: the arrows stop at 2100, but a typed 2150
// lies within 1..9999 and is accepted.
constexpr DateField kYear{"year", "年", 1950, 2100, 1, 9999, 44};
constexpr DateField kMonth{"month", "月", 1, 12, 1, 12, 36};
constexpr DateField kDay{"day", "日", 1, 31, 1, 31, 36};

// The dialog becomes the parent and so owns the box. Its font must already be set, as the width is
// worked out from the dialog.
CCheckedSpinBox* MakeSpin(QDialog& dialog, const DateField& field) {
    const QString unit = QString::fromUtf8(field.unit);
    auto* spin = new CCheckedSpinBox(CCheckedSpinBox::Kind::integer, &dialog);
    spin->setObjectName(QString::fromLatin1(field.objectName));
    spin->setAccessibleName(unit);
    spin->setSpinRange(field.stepMin, field.stepMax);
    spin->setCheckRange(field.validMin, field.validMax);
    // Names the check range, not the arrows' range, so the year's message reads 1 to 9999.
    spin->setRefusal(
        QStringLiteral("%1は%2から%3までの数字で入力してね。").arg(unit).arg(field.validMin).arg(field.validMax));
    spin->setRestoresLastNumber(true); // an emptied field never reaches the calendar
    spin->setMinimumWidth(ui::DialogUnitsX(dialog, field.widthUnits));
    return spin;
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
    grid->addWidget(ui::FieldLabel(QStringLiteral("何日を表示する？"), u'D', m_spinYear, this), 0, 0, 1, 6);
    int column = 0;
    // Places a box and its unit side by side and moves column on by two. Three calls fill columns
    // 0 to 5, which the heading spans; the gap is then column 6 and the buttons stand in column 7.
    const auto addField = [&](CCheckedSpinBox* spin, const DateField& field) {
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

// Checks all three fields before storing any, so a refused day does not leave a new year beside an
// old month. The first field without a value ends the attempt and keeps the dialog open.
void CDlgJumpDate::accept() {
    const auto year = m_spinYear->checkedValue();
    if (!year) return;
    const auto month = m_spinMonth->checkedValue();
    if (!month) return;
    const auto day = m_spinDay->checkedValue();
    if (!day) return;
    // The check ranges end at 9999 at most, so the narrowing to int loses nothing.
    m_year = static_cast<int>(*year);
    m_month = static_cast<int>(*month);
    m_day = static_cast<int>(*day);
    QDialog::accept();
}
