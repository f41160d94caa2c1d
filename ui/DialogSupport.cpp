/*
 * Gives dialogs their font, turns dialog units into pixels and reads text fields. ReadField
 * returns the converted text, or nothing once RefuseField has shown the reason and put the focus
 * back on the field with its text selected.
 */
#include "ui/DialogSupport.h"

#include "ui/MessageBox.h"
#include "ui/QtText.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace ui {

QFont DialogFont() {
    static const QString family = [] {
        const QString name = QStringLiteral("ＭＳ Ｐゴシック");
        QFont::insertSubstitution(name, QStringLiteral("IPAPGothic"));
        return name;
    }();
    return QFont(family, 9);
}

int DialogUnitsX(const QWidget& widget, int units) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = QFontMetrics(widget.font()).horizontalAdvance(letters);
    // With letters 338 pixels wide, 338 / 26 + 1 is 14 and half of that 7, so 44 units give 44 * 7
    // / 4 = 77 pixels.
    const int averageWidth = (width / 26 + 1) / 2; // rounded
    return units * averageWidth / 4;
}

std::optional<CString> ReadField(QLineEdit& edit, int maxBytes) {
    char32_t unmappable = 0;
    auto text = ToCString(edit.text(), &unmappable);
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
    ShowMessageBox(edit.window(), message);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
}

} // namespace ui
