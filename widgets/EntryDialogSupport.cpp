/*
 * Builds the closing buttons of a dialog and chains its tab order; the buttons are children of the
 * dialog, which deletes them.
 */
#include "widgets/EntryDialogSupport.h"

#include "widgets/DialogSupport.h"

#include <QDialog>
#include <QPushButton>

namespace ui {

OkCancelButtons AddOkCancelButtons(QDialog& dialog) {
    const OkCancelButtons buttons{new QPushButton(QStringLiteral("OK"), &dialog),
                                  new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog)};
    buttons.ok->setObjectName(QStringLiteral("ok"));
    buttons.cancel->setObjectName(QStringLiteral("cancel"));
    buttons.ok->setDefault(true);
    // The width is measured in the dialog's font at this moment; a font set later would not change
    // it.
    for (QPushButton* button : {buttons.ok, buttons.cancel}) button->setMinimumWidth(DialogUnitsX(dialog, 50));
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // Qt links two widgets at a time, so a, b, c becomes a to b, then b to c.
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace ui
