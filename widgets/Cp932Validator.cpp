#include "widgets/Cp932Validator.h"

#include "platform/Cp932.h"
#include "widgets/QtText.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QToolTip>

#include <string>

namespace {

constexpr const char* kStoredProperty = "vemoraStoredBytes";

QString LimitMessage(int maxBytes) {
    return QStringLiteral("半角%1文字（全角%2文字）までです。").arg(maxBytes).arg(maxBytes / 2);
}

void ShowBalloon(QLineEdit& edit, const QString& text) {
    QToolTip::showText(edit.mapToGlobal(QPoint(0, edit.height())), text, &edit);
}

// Bytes of text in code page 932; a character the code page cannot hold
// counts as two, as it would if it could.
int Cp932Bytes(const QString& text) {
    int bytes = 0;
    std::string one;
    for (const char32_t c : text.toUcs4()) {
        one.clear();
        bytes += cp932::Encode(c, one) ? static_cast<int>(one.size()) : 2;
    }
    return bytes;
}

// Sees an edit's input-method events before the edit does. The edit would
// drop a commit that passes the limit whole; this keeps the characters that
// fit, one by one, and marks a composition that will not fit.
class CCommitFitter : public QObject {
public:
    CCommitFitter(QLineEdit& edit, const CCp932Validator& validator)
        : QObject(&edit), m_edit(edit), m_validator(validator) {
        edit.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_edit || event->type() != QEvent::InputMethod || m_forwarding) return false;
        const auto& ime = *static_cast<QInputMethodEvent*>(event);
        const int room = m_validator.maxBytes() - Cp932Bytes(TextBesideInput());
        QString commit = ime.commitString();
        const bool cut = FitInto(commit, room);
        const bool tooLong = Cp932Bytes(commit) + Cp932Bytes(ime.preeditString()) > room;
        if (!cut && !tooLong) return false;

        QInputMethodEvent fitted(ime.preeditString(),
                                 tooLong ? Marked(ime.attributes(), ime.preeditString().size()) : ime.attributes());
        fitted.setCommitString(commit, ime.replacementStart(), ime.replacementLength());
        m_forwarding = true;
        QCoreApplication::sendEvent(&m_edit, &fitted);
        m_forwarding = false;
        if (cut)
            ShowBalloon(m_edit, LimitMessage(m_validator.maxBytes()) +
                                    QStringLiteral("入りきらない「%1」は入力されませんでした。")
                                        .arg(ime.commitString().mid(commit.size())));
        return true;
    }

private:
    // The text that stays beside what the input method puts in: a selection
    // is replaced by it.
    QString TextBesideInput() const {
        QString text = m_edit.text();
        if (m_edit.hasSelectedText()) text.remove(m_edit.selectionStart(), m_edit.selectedText().size());
        return text;
    }

    // Cuts commit to the whole characters that fit in room bytes; true when
    // something was cut. A character the code page cannot hold is left for
    // the validator to refuse with its own message.
    static bool FitInto(QString& commit, int room) {
        int used = 0;
        qsizetype kept = 0;
        for (const char32_t c : commit.toUcs4()) {
            std::string bytes;
            if (!cp932::Encode(c, bytes)) return false;
            used += static_cast<int>(bytes.size());
            if (used > room) break;
            kept += QChar::requiresSurrogates(c) ? 2 : 1;
        }
        if (kept == commit.size()) return false;
        commit.truncate(kept);
        return true;
    }

    // The composition's formats in the warning colour, underlined with a wave.
    static QList<QInputMethodEvent::Attribute> Marked(QList<QInputMethodEvent::Attribute> attributes,
                                                      qsizetype preeditLength) {
        QTextCharFormat warning;
        warning.setForeground(QColor(Qt::red));
        warning.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        warning.setUnderlineColor(QColor(Qt::red));
        bool marked = false;
        for (QInputMethodEvent::Attribute& a : attributes) {
            if (a.type != QInputMethodEvent::TextFormat) continue;
            QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            format.merge(warning);
            a.value = QVariant(static_cast<QTextFormat>(format));
            marked = true;
        }
        if (!marked) attributes.append({QInputMethodEvent::TextFormat, 0, static_cast<int>(preeditLength), warning});
        return attributes;
    }

    QLineEdit& m_edit;
    const CCp932Validator& m_validator;
    bool m_forwarding = false;
};

} // namespace

CCp932Validator::CCp932Validator(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State CCp932Validator::validate(QString& input, int&) const {
    char32_t unmappable = 0;
    const auto bytes = ui::ToCString(input, &unmappable);
    if (!bytes) {
        m_lastRefusal = ui::UnmappableMessage(unmappable);
        return Invalid;
    }
    if (m_maxBytes != kNoLimit && bytes->GetLength() > m_maxBytes) {
        m_lastRefusal = LimitMessage(m_maxBytes);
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
    QObject::connect(&edit, &QLineEdit::inputRejected, validator,
                     [&edit, validator] { ShowBalloon(edit, validator->lastRefusal()); });
    if (maxBytes != CCp932Validator::kNoLimit) new CCommitFitter(edit, *validator);
    return validator;
}

void SetFieldText(QLineEdit& edit, const CString& stored) {
    edit.setProperty(kStoredProperty, QByteArray(stored.bytes().data(), stored.GetLength()));
    edit.setText(ToFieldText(stored));
}

std::optional<CString> FieldBytes(const QLineEdit& edit, char32_t* unmappable) {
    const QVariant stored = edit.property(kStoredProperty);
    if (!stored.isValid()) return ToCString(edit.text(), unmappable);
    const QByteArray bytes = stored.toByteArray();
    return FromFieldText(CString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
                         edit.text(), unmappable);
}

} // namespace ui
