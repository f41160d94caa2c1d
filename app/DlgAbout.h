// CDlgAbout: the about box, "ﾊﾞｰｼﾞｮﾝ情報", with the application icon, the
// version text and a notice line.
#pragma once

#include <QDialog>

class CDlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit CDlgAbout(QWidget* parent = nullptr);
};
