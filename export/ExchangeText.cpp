#include "export/ExchangeText.h"

namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The length of the blank run at the start of text.
std::size_t LeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
            ++i;
        } else if (text.substr(i).starts_with(kFullWidthSpace)) {
            i += kFullWidthSpace.size();
        } else {
            break;
        }
    }
    return i;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        if (text.back() == ' ' || text.back() == '\t') {
            text.remove_suffix(1);
        } else if (text.ends_with(kFullWidthSpace)) {
            text.remove_suffix(kFullWidthSpace.size());
        } else {
            break;
        }
    }
    return text;
}

} // namespace

std::string ExchangeText(const CString& s) {
    // Filtered where it stands: the text only ever gets shorter.
    std::string text = s.ToUtf8();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            text[kept++] = '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t' || !IsControl(c)) {
            text[kept++] = static_cast<char>(c);
        }
    }
    text.resize(kept);
    return text;
}

bool IsBlank(std::string_view text) { return LeadingBlanks(text) == text.size(); }

std::string FirstLine(std::string_view text) {
    text.remove_prefix(LeadingBlanks(text));
    return std::string(TrimEnd(text.substr(0, text.find('\n'))));
}
