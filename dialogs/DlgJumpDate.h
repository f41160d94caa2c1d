// CDlgJumpDate: the date the calendar is to show. Its arrows step the year
// from 1950 to 2100, the month from 1 to 12 and the day from 1 to 31; a year
// typed beyond those ends is taken as long as the calendar can show it
// (1..9999). OK refuses a number outside what the calendar can show; a field
// left empty goes back to its last number. A day beyond the month's length
// (31 April) is taken as given.
#pragma once

#include <QDialog>

class CCheckedSpinBox;

class CDlgJumpDate : public QDialog {
    Q_OBJECT
public:
    explicit CDlgJumpDate(QWidget* parent = nullptr);

    // The date the fields start with (the caller gives today's).
    void setDate(int year, int month, int day);
    // The date of the last accepted OK.
    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }

public slots:
    void accept() override;

private:
    CCheckedSpinBox* m_spinYear;  // 1060 with 1068
    CCheckedSpinBox* m_spinMonth; // 1079 with 1070
    CCheckedSpinBox* m_spinDay;   // 1080 with 1084
    int m_year = 0, m_month = 0, m_day = 0;
};
