// CDlgGraphKind: the four radio buttons over the fuel page that choose what
// its graph shows: 給油量 (0), 走行距離 (1), ｶﾞｿﾘﾝ代 (2), 燃費 (3). Shown in
// the fuel mode only; it never closes, and Enter and Escape inside it do
// nothing.
#pragma once

#include <QWidget>

class QButtonGroup;

class CDlgGraphKind : public QWidget {
    Q_OBJECT
public:
    explicit CDlgGraphKind(QWidget* parent = nullptr);

    // The kind shown as chosen; a value with no button shows none.
    void setGraphKind(int kind);

signals:
    void graphKindChosen(int kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup* m_kinds;
};
