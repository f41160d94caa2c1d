/*
 * Gives dialogs their font, sizes, access keys and the refusal of bad entries. Both font functions
 * draw on one family lookup, made on first use and kept for the run. ReadField converts the text
 * before it measures it, and sends either failure through RefuseField, so an empty result means
 * the user has already been told.
 */
#include "widgets/DialogSupport.h"

#include "platform/qt/InstalledFamily.h"
#include "widgets/MessageBox.h"
#include "widgets/QtText.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace ui {

namespace {

// The face the dialog templates name.
const QString kDialogFace = QStringLiteral("ＭＳ Ｐゴシック");

// The installed family of the templates' face, when there is one.
const std::optional<QString>& InstalledDialogFamily() {
    static const std::optional<QString> family = [] {
        QFont::insertSubstitution(kDialogFace, QStringLiteral("IPAPGothic"));
        return FindInstalledFamily(kDialogFace);
    }();
    return family;
}

} // namespace

QFont DialogFont() { return QFont(InstalledDialogFamily().value_or(kDialogFace), 9); }

QFont ApplicationFont() {
    QFont font = QGuiApplication::font();
    if (const std::optional<QString>& family = InstalledDialogFamily()) font.setFamily(*family);
    return font;
}

QString WithAccessKey(const QString& text, QChar key) { return QStringLiteral("%1(&%2)").arg(text, key); }

void GiveAccessKey(QAbstractButton& button, QChar key) {
    // Taken before the key is appended, and a name already set is kept. A second call would append
    // a second key to the text.
    if (button.accessibleName().isEmpty()) button.setAccessibleName(button.text());
    button.setText(WithAccessKey(button.text(), key));
}

QLabel* FieldLabel(const QString& text, QChar key, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(WithAccessKey(text, key), parent);
    label->setBuddy(buddy);
    if (buddy->accessibleName().isEmpty()) buddy->setAccessibleName(text);
    return label;
}

int DialogUnitsX(const QWidget& widget, int units) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = QFontMetrics(widget.font()).horizontalAdvance(letters);
    // The 52 letters over 26 give twice the average, which is then halved with rounding: a width
    // of 338 gives 13, then 7, and 50 units become 87 pixels.
    const int averageWidth = (width / 26 + 1) / 2; // rounded
    return units * averageWidth / 4;
}

std::optional<CString> ReadField(QLineEdit& edit, int maxBytes) {
    char32_t unmappable = 0;
    auto text = FieldBytes(edit, &unmappable);
    if (!text) {
        RefuseField(edit, UnmappableMessage(unmappable));
        return std::nullopt;
    }
    if (maxBytes != CCp932Validator::kNoLimit && text->GetLength() > maxBytes) {
        RefuseField(edit,
                    QStringLiteral("半角%1文字（全角%2文字）以内で入力してください。").arg(maxBytes).arg(maxBytes / 2));
        return std::nullopt;
    }
    return text;
}

void RefuseField(QLineEdit& edit, const QString& message) {
    // The box runs until it is closed, so the focus and selection that follow are set once the
    // user is back in the dialog.
    ShowMessageBox(edit.window(), message);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
}

} // namespace ui
