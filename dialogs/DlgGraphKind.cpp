#include "dialogs/DlgGraphKind.h"

#include "widgets/DialogSupport.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

CDlgGraphKind::CDlgGraphKind(QWidget* parent) : QWidget(parent), m_kinds(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("graphKindBar"));
    setFont(ui::DialogFont());
    // A bar of the dialog's colours over the page, which its labels are drawn on.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(4);
    const QString texts[] = {QStringLiteral("給油量"), QStringLiteral("走行距離"), QStringLiteral("ｶﾞｿﾘﾝ代"),
                             QStringLiteral("燃費")};
    for (int kind = 0; kind < 4; ++kind) {
        auto* radio = new QRadioButton(texts[kind], this);
        radio->setObjectName(texts[kind]);
        radio->setAccessibleName(texts[kind]);
        radio->setFocusPolicy(Qt::NoFocus);
        m_kinds->addButton(radio, kind);
        row->addWidget(radio);
    }
    // Toggled rather than clicked: a kind chosen by the arrow keys or by a
    // screen reader's action redraws the graph as a click does.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        // Only the chosen kind is a tab stop, so Tab and Shift+Tab both
        // enter the row on it; the arrow keys move between the kinds.
        m_kinds->button(kind)->setFocusPolicy(checked ? Qt::TabFocus : Qt::NoFocus);
        if (checked) emit graphKindChosen(kind);
    });
    setGraphKind(0);
}

void CDlgGraphKind::setGraphKind(int kind) {
    if (QAbstractButton* button = m_kinds->button(kind)) {
        button->setChecked(true);
        return;
    }
    m_kinds->setExclusive(false);
    for (QAbstractButton* button : m_kinds->buttons()) button->setChecked(false);
    m_kinds->setExclusive(true);
    m_kinds->button(0)->setFocusPolicy(Qt::TabFocus); // the row stays reachable
}

void CDlgGraphKind::keyPressEvent(QKeyEvent* event) {
    event->accept(); // nothing reaches the page below
}
