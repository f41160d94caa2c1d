#include "widgets/Cp932Validator.h"

#include "widgets/QtText.h"

#include <QLineEdit>
#include <QToolTip>

CCp932Validator::CCp932Validator(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State CCp932Validator::validate(QString& input, int&) const {
    char32_t unmappable = 0;
    const auto bytes = ui::ToCString(input, &unmappable);
    if (!bytes) {
        m_lastRefusal = ui::UnmappableMessage(unmappable);
        return Invalid;
    }
    if (m_maxBytes != kNoLimit && bytes->GetLength() > m_maxBytes) {
        m_lastRefusal = QStringLiteral("半角%1文字（全角%2文字）までです。").arg(m_maxBytes).arg(m_maxBytes / 2);
        return Invalid;
    }
    return Acceptable;
}

namespace ui {

QString UnmappableMessage(char32_t character) {
    // U+FFFD stands for text that is not even valid UTF-16 (a lone surrogate).
    if (character == 0xFFFD) return QStringLiteral("暦丸では使えない文字が含まれています。");
    return QStringLiteral("「%1」は暦丸では使えない文字です。").arg(QString::fromUcs4(&character, 1));
}

CCp932Validator* LimitToCp932(QLineEdit& edit, int maxBytes) {
    auto* validator = new CCp932Validator(maxBytes, &edit);
    edit.setValidator(validator);
    QObject::connect(&edit, &QLineEdit::inputRejected, validator, [&edit, validator] {
        QToolTip::showText(edit.mapToGlobal(QPoint(0, edit.height())), validator->lastRefusal(), &edit);
    });
    return validator;
}

} // namespace ui
