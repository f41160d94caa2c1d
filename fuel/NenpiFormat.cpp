/*
 * Converts numbers to the fixed texts of the fuel log and back, independent of the user's locale.
 * The formatters build plain characters and wrap them in a CString; ParseInt yields a number for
 * whatever text it gets, 0 when there are no digits.
 */
#include "fuel/NenpiFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

namespace fuel {

CString FormatInt(int n) { return CString(std::to_string(n)); }

CString FormatLitres(float litres) {
    // std::to_chars writes "%.1f" as the "C" locale does, whatever locale the
    // program runs in (Qt adopts the user's on start, and a decimal comma
    // would change every row text).
    char buf[64];
    char* const end = std::to_chars(buf, buf + sizeof buf, litres, std::chars_format::fixed, 1).ptr;
    std::string text(buf, end);
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    return CString(text);
}

CString FormatGrouped(int width, int n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    // Works from the last character to the first, with a comma before each further group of three.
    // -123456 has seven characters, so the sign forms a group of its own: "-,123,456".
    for (std::size_t moved = 0; moved < digits.size(); ++moved) {
        if (moved > 0 && moved % 3 == 0) grouped.insert(grouped.begin(), ',');
        grouped.insert(grouped.begin(), digits[digits.size() - 1 - moved]);
    }
    const std::string padded = std::string(18, ' ') + grouped;
    const std::size_t keep = width > 0 ? std::min<std::size_t>(static_cast<std::size_t>(width), padded.size()) : 0;
    return CString(padded.substr(padded.size() - keep));
}

int ParseInt(const CString& text) {
    const std::string_view s = text.bytes();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // Stops a long run of digits before long long can overflow. INT_MAX + 1 itself passes,
        // because negated it is INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace fuel
