// Helpers of the page tests: what a recording surface drew, found by kind.
#pragma once

#include "platform/RecordingDC.h"
#include "tests/Sjis.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// CP932 texts show as UTF-8 in failure messages.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.ToUtf8() << '"'; }

namespace recording {

using Op = CRecordingDC::Op;
using Call = CRecordingDC::Call;

using ::Sjis;

// The first text drawn with these bytes.
inline std::optional<Call> TextCall(const CRecordingDC& dc, const CString& text) {
    for (const Call& c : dc.CallsOf(Op::textOut))
        if (c.text == text) return c;
    return std::nullopt;
}
inline std::optional<Call> TextCall(const CRecordingDC& dc, const char* utf8) { return TextCall(dc, Sjis(utf8)); }

// The texts drawn at a point, in order.
inline std::vector<Call> TextsAt(const CRecordingDC& dc, CPoint at) {
    std::vector<Call> out;
    for (const Call& c : dc.CallsOf(Op::textOut))
        if (c.point == at) out.push_back(c);
    return out;
}

inline bool Filled(const CRecordingDC& dc, const CRect& rect, COLORREF color) {
    const std::vector<Call> fills = dc.CallsOf(Op::fillRect);
    return std::any_of(fills.begin(), fills.end(), [&](const Call& c) { return c.rect == rect && c.color == color; });
}

inline bool AnyFillOf(const CRecordingDC& dc, COLORREF color) {
    const std::vector<Call> fills = dc.CallsOf(Op::fillRect);
    return std::any_of(fills.begin(), fills.end(), [&](const Call& c) { return c.color == color; });
}

inline std::vector<CRect> Frames(const CRecordingDC& dc) {
    std::vector<CRect> out;
    for (const Call& c : dc.CallsOf(Op::frameRect)) out.push_back(c.rect);
    return out;
}

// Whether a line was drawn from one point to the other.
inline bool HasLine(const CRecordingDC& dc, CPoint from, CPoint to) {
    const std::vector<Call> lines = dc.CallsOf(Op::lineTo);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Call& c) { return c.before.position == from && c.point == to; });
}

// The indices of the calls of one kind.
inline std::vector<std::size_t> IndicesOf(const CRecordingDC& dc, Op op) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < dc.calls().size(); ++i)
        if (dc.calls()[i].op == op) out.push_back(i);
    return out;
}

} // namespace recording
