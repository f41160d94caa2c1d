/*
 * Shows one check box per weekday and one for national holidays, and turns them to and from 0/1
 * integers. The boxes are created in display order but stored in m_weekdayBoxes by weekday number,
 * Sunday at 0, so the setters and getters can use the caller's index directly. No copy of the
 * values is kept: the getters read the boxes as they stand, whether or not OK was pressed.
 */
#include "dialogs/DlgHoliday.h"

#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ties a box's place on screen to its weekday number. The keys must differ from each other and
// from the H of the holiday box, which is why Thursday has R beside Tuesday's T, and Saturday A
// beside Sunday's S.
struct WeekdayBox {
    int weekday; // 0 Sunday .. 6 Saturday
    const char* objectName;
    const char* text;
    char16_t key; // the access key
};

// Listed Monday first, as the dialog shows them.
constexpr std::array<WeekdayBox, 7> kWeekdayBoxes{{
    {1, "monday", "月曜日", u'M'},
    {2, "tuesday", "火曜日", u'T'},
    {3, "wednesday", "水曜日", u'W'},
    {4, "thursday", "木曜日", u'R'},
    {5, "friday", "金曜日", u'F'},
    {6, "saturday", "土曜日", u'A'},
    {0, "sunday", "日曜日", u'S'},
}};

// Indexed Sunday first, unlike the table above: the ones at index 0 and 6 are Sunday and Saturday.
constexpr std::array<int, 7> kDefaultRestDays{1, 0, 0, 0, 0, 0, 1};

} // namespace

CDlgHoliday::CDlgHoliday(QWidget* parent) : QDialog(parent), m_weekdayBoxes{} {
    setWindowTitle(QStringLiteral("休日の設定"));
    setFont(ui::DialogFont());
    setModal(true);
    const auto buttons = ui::AddOkCancelButtons(*this);

    auto* group = new QGroupBox(QStringLiteral("曜日"), this);
    auto* column = new QVBoxLayout(group);
    for (const WeekdayBox& entry : kWeekdayBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(entry.text), group);
        ui::GiveAccessKey(*box, QChar(entry.key));
        box->setObjectName(QString::fromLatin1(entry.objectName));
        column->addWidget(box);
        // The table names each number from 0 to 6 once, so no slot is left null for setWeekdays()
        // and weekdays() to dereference.
        m_weekdayBoxes[entry.weekday] = box;
    }
    m_holidayBox = new QCheckBox(QStringLiteral("祝日休み"), this);
    ui::GiveAccessKey(*m_holidayBox, u'H');
    m_holidayBox->setObjectName(QStringLiteral("holidays"));

    auto* side = new QVBoxLayout;
    side->addStretch();
    side->addWidget(m_holidayBox);
    side->addStretch();
    side->addWidget(buttons.ok);
    side->addWidget(buttons.cancel);
    auto* row = new QHBoxLayout(this);
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addWidget(group);
    row->addLayout(side);

    const auto& week = m_weekdayBoxes;
    ui::SetTabOrder(
        {week[1], week[2], week[3], week[4], week[5], week[6], week[0], m_holidayBox, buttons.ok, buttons.cancel});
    // Has to come after the loop and the holiday box, since both setters use the boxes.
    setWeekdays(kDefaultRestDays);
    setHolidays(1);
    week[1]->setFocus();
}

void CDlgHoliday::setWeekdays(const std::array<int, 7>& restByWeekday) {
    for (size_t weekday = 0; weekday < restByWeekday.size(); ++weekday)
        m_weekdayBoxes[weekday]->setChecked(restByWeekday[weekday] != 0);
}

std::array<int, 7> CDlgHoliday::weekdays() const {
    std::array<int, 7> rest{};
    // isChecked() converts to exactly 0 or 1, so a 5 given to setWeekdays() comes back as 1.
    for (size_t weekday = 0; weekday < rest.size(); ++weekday) rest[weekday] = m_weekdayBoxes[weekday]->isChecked();
    return rest;
}

void CDlgHoliday::setHolidays(int rest) { m_holidayBox->setChecked(rest != 0); }

int CDlgHoliday::holidays() const { return m_holidayBox->isChecked(); }
