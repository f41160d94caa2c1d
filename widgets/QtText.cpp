#include "widgets/QtText.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace ui {
namespace {

// The stored bytes decoded, with where each character starts in the text and
// in the bytes; the last entry marks both ends.
struct DecodedField {
    QString text;
    struct Start {
        qsizetype unit;
        std::size_t byte;
    };
    std::vector<Start> starts;
};

DecodedField Decode(const CString& stored) {
    DecodedField out;
    const std::string_view bytes = stored.bytes();
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        out.starts.push_back({out.text.size(), pos});
        const char32_t c = cp932::Decode(bytes, pos);
        out.text += QString::fromUcs4(&c, 1);
    }
    out.starts.push_back({out.text.size(), bytes.size()});
    return out;
}

} // namespace

QString ToFieldText(const CString& stored) { return Decode(stored).text; }

std::optional<CString> FromFieldText(const CString& stored, const QString& text, char32_t* unmappable) {
    const DecodedField old = Decode(stored);
    if (text == old.text) return stored;
    // The characters shared at the start and, of what is left, at the end;
    // counted in whole characters so that no pair of bytes is split.
    const auto n = old.starts.size() - 1;
    std::size_t head = 0;
    while (head < n) {
        const qsizetype from = old.starts[head].unit, to = old.starts[head + 1].unit;
        if (to > text.size() || QStringView(text).mid(from, to - from) != QStringView(old.text).mid(from, to - from))
            break;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < n - head) {
        const qsizetype from = old.starts[n - tail - 1].unit, to = old.starts[n - tail].unit;
        const qsizetype length = to - from;
        const qsizetype at = text.size() - (old.text.size() - from);
        if (at < old.starts[head].unit || QStringView(text).mid(at, length) != QStringView(old.text).mid(from, length))
            break;
        ++tail;
    }
    const qsizetype middleFrom = old.starts[head].unit;
    const qsizetype middleTo = text.size() - (old.text.size() - old.starts[n - tail].unit);
    const auto middle = ToCString(text.mid(middleFrom, middleTo - middleFrom), unmappable);
    if (!middle) return std::nullopt;
    const std::string_view bytes = stored.bytes();
    std::string out(bytes.substr(0, old.starts[head].byte));
    out += middle->bytes();
    out += bytes.substr(old.starts[n - tail].byte);
    return CString(out);
}

} // namespace ui
