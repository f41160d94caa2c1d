/*
 * Builds the whole about box in the constructor, as a grid with the icon beside two lines of text
 * and the OK button below them. The dialog owns its widgets and layout, so nothing is deleted by
 * hand.
 */
#include "app/DlgAbout.h"

#include "app/AppIcon.h"
#include "res/CommandTable.h"
#include "widgets/DialogSupport.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CDlgAbout::CDlgAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setFont(ui::DialogFont());

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(32, 32));
    auto* version = new QLabel(QString::fromUtf8(res::kVersionText), this);
    auto* notice = new QLabel(QStringLiteral("予定表・住所録・時刻表・燃費の電子手帳"), this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(buttons, 2, 1, Qt::AlignRight);
    // The dialog keeps the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
