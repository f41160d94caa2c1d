#include "dialogs/DlgModeBar.h"

#include "widgets/DialogSupport.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// The templates' dialog units at the fixed 1.5 pixels of the page's panes.
int Pixels(int units) { return units * 3 / 2; }

} // namespace

CDlgModeBar::CDlgModeBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("modeBar"));
    setFont(ui::DialogFont());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Pixels(4));

    auto addButton = [this, row](const QString& text, int widthUnits, auto signal, int value) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(text);
        button->setAccessibleName(text);
        button->setFixedSize(Pixels(widthUnits), Pixels(15));
        // Clicking leaves the keyboard with the page; Tab still reaches the button.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, signal, value] { emit(this->*signal)(value); });
        row->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("予定表"), 36, &CDlgModeBar::modeChosen, 0);
    addButton(QStringLiteral("ﾒｰﾙ・携帯"), 36, &CDlgModeBar::modeChosen, 1);
    addButton(QStringLiteral("時刻表"), 36, &CDlgModeBar::modeChosen, 2);
    addButton(QStringLiteral("燃費計算"), 36, &CDlgModeBar::modeChosen, 3);
    row->addSpacing(Pixels(18) - row->spacing());
    addButton(QStringLiteral("前へ"), 44, &CDlgModeBar::pageTurned, 1);
    row->addSpacing(Pixels(7) - row->spacing());
    QPushButton* home = addButton(QStringLiteral("■"), 14, &CDlgModeBar::pageTurned, 2);
    home->setAccessibleDescription(QStringLiteral("今月、または1ページ目を表示します"));
    row->addSpacing(Pixels(7) - row->spacing());
    addButton(QStringLiteral("次へ"), 44, &CDlgModeBar::pageTurned, 0);
    row->addStretch();
}

void CDlgModeBar::keyPressEvent(QKeyEvent* event) {
    // Keys the buttons leave go no further: Enter must not reach the page
    // below, where it would open an entry.
    event->accept();
}
