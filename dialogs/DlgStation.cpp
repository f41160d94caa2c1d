/*
 * Asks for the station, direction and day type of a timetable. The setters write only to the
 * widgets, while the getters return members that accept() fills, so a value set from outside is
 * not visible through a getter until OK has succeeded. accept() reads and checks every field
 * before it stores any of them. A refused field therefore keeps the dialog open and the earlier
 * results unchanged.
 */
#include "dialogs/DlgStation.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"
#include "widgets/QtText.h"
#include "widgets/RadioChoice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CDlgStation::CDlgStation(QWidget* parent)
    : QDialog(parent), m_editStation(new QLineEdit(this)), m_editDirection(new QLineEdit(this)),
      m_dayTypes(new CRadioChoice(this)) {
    setWindowTitle(QStringLiteral("駅の情報"));
    setFont(ui::DialogFont());
    setModal(true);
    const auto buttons = ui::AddOkCancelButtons(*this);

    m_editStation->setObjectName(QStringLiteral("station"));
    m_editDirection->setObjectName(QStringLiteral("direction"));
    for (QLineEdit* edit : {m_editStation, m_editDirection}) {
        ui::LimitToCp932(*edit); // no length limit, but only what code page 932 holds
        edit->setMinimumWidth(ui::DialogUnitsX(*this, 161));
    }
    QLabel* stationLabel = ui::FieldLabel(QStringLiteral("何処の駅？"), u'S', m_editStation, this);
    QLabel* directionLabel = ui::FieldLabel(QStringLiteral("何処の方面？"), u'D', m_editDirection, this);

    auto* group = new QGroupBox(QStringLiteral("どちら？"), this);
    // The choices stand for their values in the order added: kWeekday, kHoliday.
    QRadioButton* weekday = m_dayTypes->addChoice(QStringLiteral("平日"), u'W', group);
    QRadioButton* holiday = m_dayTypes->addChoice(QStringLiteral("休日"), u'H', group);
    weekday->setObjectName(QStringLiteral("weekday"));
    holiday->setObjectName(QStringLiteral("holiday"));
    // Selects a day type from the start, so accept() finds a valid choice even if setDayType was
    // never called.
    m_dayTypes->setValue(kWeekday);
    auto* radios = new QHBoxLayout(group);
    radios->addWidget(weekday);
    radios->addWidget(holiday);

    auto* grid = new QGridLayout(this);
    // The window takes the size its contents need and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(stationLabel, 0, 0);
    grid->addWidget(m_editStation, 0, 1, 1, 2);
    grid->addWidget(directionLabel, 1, 0);
    grid->addWidget(m_editDirection, 1, 1, 1, 2);
    // The group spans rows 2 and 3, which lets OK and Cancel stand one below the other beside it.
    grid->addWidget(group, 2, 1, 2, 1);
    grid->addWidget(buttons.ok, 2, 3);
    grid->addWidget(buttons.cancel, 3, 3);

    // Lists every control explicitly, because the buttons were created before the radio buttons
    // and creation order would put them too early.
    ui::SetTabOrder({m_editStation, m_editDirection, weekday, holiday, buttons.ok, buttons.cancel});
    m_editStation->setFocus();
}

void CDlgStation::setStation(const CString& station) { ui::SetFieldText(*m_editStation, station); }
void CDlgStation::setDirection(const CString& direction) { ui::SetFieldText(*m_editDirection, direction); }

// Only two choices exist, so other values are mapped before they reach the group: 0 stays
// kWeekday, while 2 or -1 becomes kHoliday.
void CDlgStation::setDayType(int dayType) { m_dayTypes->setValue(dayType == kWeekday ? kWeekday : kHoliday); }

void CDlgStation::accept() {
    // ReadField gives no value when it refuses the text, which is different from an empty string.
    // An empty direction passes; an empty station is refused below.
    const auto station = ui::ReadField(*m_editStation);
    if (!station) return;
    const auto direction = ui::ReadField(*m_editDirection);
    if (!direction) return;
    if (station->IsEmpty()) {
        ui::RefuseField(*m_editStation, QStringLiteral("駅名だけでも入力してね。"));
        return;
    }
    // Reached only when nothing was refused, so the three members always come from the same OK.
    m_station = *station;
    m_direction = *direction;
    m_dayType = m_dayTypes->value();
    QDialog::accept();
}
