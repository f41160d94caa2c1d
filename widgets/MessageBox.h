// The program's message box: its fixed Japanese text under the caption "暦丸",
// with OK, or OK and Cancel for a question.
#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class MessageButtons { ok, okCancel };

// True when the user chose OK.
bool ShowMessageBox(QWidget* parent, const QString& text, MessageButtons buttons = MessageButtons::ok);

} // namespace ui
