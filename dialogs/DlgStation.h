// CDlgStation: the head of one timetable, its station, its direction and
// whether it runs on weekdays (0) or holidays (1). OK holds only with a
// station; a new timetable starts on weekdays.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class CRadioChoice;
class QLineEdit;

class CDlgStation : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWeekday = 0;
    static constexpr int kHoliday = 1;

    explicit CDlgStation(QWidget* parent = nullptr);

    void setStation(const CString& station);
    void setDirection(const CString& direction);
    // Any value but kWeekday means holidays, as the timetable page draws it.
    void setDayType(int dayType);
    // The fields of the last accepted OK.
    CString station() const { return m_station; }
    CString direction() const { return m_direction; }
    int dayType() const { return m_dayType; }

public slots:
    void accept() override;

private:
    QLineEdit* m_editStation;   // 1020
    QLineEdit* m_editDirection; // 1021
    CRadioChoice* m_dayTypes;   // 1022, 1023
    CString m_station, m_direction;
    int m_dayType = kWeekday;
};
