// Conversion between the document's CP932 byte strings and Qt's text, at the
// edge of every widget that shows or takes a stored string.
#pragma once

#include "platform/CString.h"

#include <QString>

#include <optional>

namespace ui {

// For display; bytes that do not decode show as U+FFFD.
inline QString ToQString(const CString& text) { return QString::fromStdString(text.ToUtf8()); }

// Nothing when the text holds a character code page 932 cannot hold (then
// reported in *unmappable).
inline std::optional<CString> ToCString(const QString& text, char32_t* unmappable = nullptr) {
    return CString::FromUtf8(text.toStdString(), unmappable);
}

// For editing: every byte as a character that maps back to exactly it
// (platform/Cp932.h), bytes that do not decode included, as the memo pane
// shows them.
QString ToFieldText(const CString& stored);

// The bytes of text edited from ToFieldText(stored): the characters it shares
// with that text at its start and at its end keep their stored bytes (a
// character the code page holds twice keeps the form it was stored in), the
// rest is encoded. Unchanged text gives stored itself. Nothing when the text
// holds a character code page 932 cannot hold (then reported in *unmappable).
std::optional<CString> FromFieldText(const CString& stored, const QString& text, char32_t* unmappable = nullptr);

} // namespace ui
