// CDlgModeBar: the row of buttons at the top of the page, always shown: the
// four modes, and the page steps back ("前へ"), home ("■") and forward
// ("次へ"). It never closes; Enter and Escape inside it do nothing.
#pragma once

#include <QWidget>

class CDlgModeBar : public QWidget {
    Q_OBJECT
public:
    explicit CDlgModeBar(QWidget* parent = nullptr);

signals:
    // A mode button: 0 予定表, 1 ﾒｰﾙ・携帯, 2 時刻表, 3 燃費計算.
    void modeChosen(int mode);
    // A page button: 0 forward, 1 back, 2 home.
    void pageTurned(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
