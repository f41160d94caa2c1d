// Input limits for edits whose text is stored as CP932 bytes: the length is
// counted in those bytes (a full-width character counts 2), and a character
// code page 932 cannot hold is refused where it is typed, never turned into
// '?' later. QLineEdit::setMaxLength would count UTF-16 units instead.
#pragma once

#include "platform/CString.h"

#include <QString>
#include <QValidator>

#include <optional>

class QLineEdit;

class CCp932Validator : public QValidator {
    Q_OBJECT
public:
    static constexpr int kNoLimit = -1;

    explicit CCp932Validator(int maxBytes = kNoLimit, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    int maxBytes() const { return m_maxBytes; }
    // Why the last refused input was refused, in words for the user.
    QString lastRefusal() const { return m_lastRefusal; }

private:
    int m_maxBytes;
    mutable QString m_lastRefusal;
};

namespace ui {

// What the user is told about a character code page 932 cannot hold.
QString UnmappableMessage(char32_t character);

// Gives edit a validator for maxBytes and shows, next to the edit, why a typed
// or pasted input was refused. The validator belongs to the edit. An input
// method's commit that would pass the limit keeps the characters that fit
// and says so; while a composition would not fit, it shows in the warning
// colour.
CCp932Validator* LimitToCp932(QLineEdit& edit, int maxBytes = CCp932Validator::kNoLimit);

// Fills edit with a stored text so that it can go back byte for byte: every
// byte shows as a character that maps back to it, and FieldBytes keeps the
// bytes of what the user did not change.
void SetFieldText(QLineEdit& edit, const CString& stored);
// The bytes of the edit's text (see FromFieldText); nothing when it holds a
// character code page 932 cannot hold (reported in *unmappable).
std::optional<CString> FieldBytes(const QLineEdit& edit, char32_t* unmappable = nullptr);

} // namespace ui
