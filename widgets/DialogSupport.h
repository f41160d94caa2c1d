// What every dialog of the program shares: the templates' font and units, and
// the checks of a field on OK that keep the dialog open after telling the user.
#pragma once

#include "platform/CString.h"
#include "widgets/Cp932Validator.h"

#include <QFont>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// The dialogs' font, "ＭＳ Ｐゴシック" 9 points: IPA P Gothic stands in for it,
// asked for by its own name when it is installed.
QFont DialogFont();

// The application's font: the platform's, in the dialogs' face when that is
// installed, so that menus, tool tips and message boxes show their Japanese in
// one face rather than in fallbacks searched for a face without Japanese.
QFont ApplicationFont();

// The label of a field with its access key, "ﾕｰｻﾞｰ名(&U)": Alt and the key
// put the keyboard in buddy. Screen readers name buddy by the text alone,
// without the key.
QLabel* FieldLabel(const QString& text, QChar key, QWidget* buddy, QWidget* parent);

// A control's text with its access key after it, "追加(&A)".
QString WithAccessKey(const QString& text, QChar key);

// Puts key after the text of button, which Alt and the key then press
// (or tick); screen readers go on reading the text alone.
void GiveAccessKey(QAbstractButton& button, QChar key);

// A width given in the templates' dialog units, in pixels of widget's font:
// a unit is a quarter of the average letter width.
int DialogUnitsX(const QWidget& widget, int units);

// The text of edit in CP932 when it fits in maxBytes. Otherwise
// nothing, after the user was told why and the focus was put on edit.
std::optional<CString> ReadField(QLineEdit& edit, int maxBytes = CCp932Validator::kNoLimit);

// A refused entry: the message, then the focus on edit with its text selected.
void RefuseField(QLineEdit& edit, const QString& message);

} // namespace ui
