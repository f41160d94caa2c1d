// CDlgProCare: the sheet's page "ｶﾚﾝﾀﾞｰ": which rules decide the national
// holidays: the law in force on each date (0) or the rules of the year 2000
// applied to every year (1).
#pragma once

#include "dialogs/DlgPropertyPage.h"

class CRadioChoice;

class CDlgProCare : public CDlgPropertyPage {
    Q_OBJECT
public:
    explicit CDlgProCare(QWidget* parent = nullptr);

    void LoadFrom(const CSettings& values) override;
    bool SaveTo(CSettings& values) override;

private:
    CRadioChoice* const m_shukujitsu;
};
