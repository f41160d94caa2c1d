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

} // namespace ui
