#include "widgets/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace ui {

bool ShowMessageBox(QWidget* parent, const QString& text, MessageButtons buttons) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("暦丸"), text, QMessageBox::NoButton, parent);
    // Button texts of our own, spelt as the dialogs spell them, so they are
    // Japanese whatever translation is loaded.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (buttons == MessageButtons::okCancel)
        box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
    else
        box.setEscapeButton(ok);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok;
}

} // namespace ui
