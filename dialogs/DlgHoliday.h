// CDlgHoliday: the weekly rest days and whether national holidays are rest
// days too. A new dialog has Saturday, Sunday and holidays ticked.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;

class CDlgHoliday : public QDialog {
    Q_OBJECT
public:
    explicit CDlgHoliday(QWidget* parent = nullptr);

    // Per weekday, Sunday first: 1 a rest day, 0 a working day (any other
    // value counts as a rest day).
    void setWeekdays(const std::array<int, 7>& restByWeekday);
    std::array<int, 7> weekdays() const;
    // 1 when national holidays are rest days.
    void setHolidays(int rest);
    int holidays() const;

private:
    std::array<QCheckBox*, 7> m_weekdayBoxes; // Sunday first: 1021, 1010, 1016..1020
    QCheckBox* m_holidayBox;                  // 1013
};
