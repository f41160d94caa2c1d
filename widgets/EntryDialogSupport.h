// What the entry and calendar dialogs share beyond widgets/DialogSupport.h: the OK
// and Cancel buttons they end with and their tab order.
#pragma once

#include <initializer_list>

class QDialog;
class QPushButton;
class QWidget;

namespace ui {

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// "OK" (the default button, so Enter) and "ｷｬﾝｾﾙ" (also Escape), owned by
// dialog and wired to its accept() and reject(), as wide as the templates draw
// them; the caller places them. The dialog's font must already be set.
OkCancelButtons AddOkCancelButtons(QDialog& dialog);

// Tab moves through widgets in the order given.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

} // namespace ui
