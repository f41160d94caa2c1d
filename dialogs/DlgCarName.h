// CDlgCarName: the name of the car of a fuel page (at most 80 bytes, an empty
// name is allowed) and its fuel type: 0 軽油, 1 ｶﾞｿﾘﾝ, 2 ﾊｲｵｸ.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class CRadioChoice;
class QLineEdit;

class CDlgCarName : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameBytes = 80;

    explicit CDlgCarName(QWidget* parent = nullptr);

    void setCarName(const CString& name);
    // The name of the last accepted OK.
    CString carName() const { return m_carName; }
    // A type outside 0..2 shows no choice and stays as it is unless one is made.
    void setFuelType(int fuelType);
    int fuelType() const;

public slots:
    void accept() override;

private:
    QLineEdit* const m_editName; // 1073
    CRadioChoice* const m_fuelTypes;
    CString m_carName;
};
