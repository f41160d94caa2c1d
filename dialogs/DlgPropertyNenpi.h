// CDlgProNenpi: the sheet's page "燃費計算": the average prices of petrol,
// high-octane fuel and diesel (10 to 500 yen) and the fuel whose price the
// refuellings of the list are compared with.
#pragma once

#include "dialogs/DlgPropertyPage.h"

class CCheckedSpinBox;
class CRadioChoice;

class CDlgProNenpi : public CDlgPropertyPage {
    Q_OBJECT
public:
    static constexpr int kMinPrice = 10;
    static constexpr int kMaxPrice = 500;

    explicit CDlgProNenpi(QWidget* parent = nullptr);

    void LoadFrom(const CSettings& values) override;
    bool SaveTo(CSettings& values) override;

private:
    CCheckedSpinBox* const m_gasorin; // 1059
    CCheckedSpinBox* const m_haioku;  // 1060
    CCheckedSpinBox* const m_keiyu;   // 1061
    CRadioChoice* const m_refKind;
};
