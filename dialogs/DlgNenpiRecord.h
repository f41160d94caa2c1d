// CDlgNenpiRecord: one refuelling as the user types it, for adding one
// ("燃費記録の追加") and for correcting one ("項目の編集", set by the caller):
// date and time, unit price, litres and the distance since the last
// refuelling. OK holds only when every field lies in its range.
#pragma once

#include "fuel/NenpiLog.h"

#include <QDialog>

#include <array>

class CCheckedSpinBox;

class CDlgNenpiRecord : public QDialog {
    Q_OBJECT
public:
    // What the fields show and, after OK, what the user confirmed.
    struct Values {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        int yen = 85;
        double litres = 10.0; // m_edt_ryou
        int kyori = 10;
        friend bool operator==(const Values&, const Values&) = default;
    };

    explicit CDlgNenpiRecord(QWidget* parent = nullptr);

    void setValues(const Values& values);
    const Values& values() const { return m_values; }

    // The confirmed refuelling: dated with second 0 (invalid when the fields
    // make no real date and time, such as hour 24 or 31 April), its litres in
    // tenths with the rest cut off (12.34 gives 123).
    fuel::CNenpiEntry entry() const;

public slots:
    void accept() override;

private:
    enum Field { year, month, day, hour, minute, yen, litres, kyori, fieldCount };

    std::array<CCheckedSpinBox*, fieldCount> m_fields{};
    Values m_values;
    int m_ryouTenths = 100;
};
