/*
 * Prepares text for vCard output in two steps. A value is escaped first and the finished line
 * folded afterwards, since folding adds line breaks that must not be escaped.
 */
#include "export/ContentLine.h"

namespace {

constexpr std::size_t kMaxOctets = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes of rest fit in room octets without cutting a character.
std::size_t PieceLength(std::string_view rest, std::size_t room) {
    if (rest.size() <= room) return rest.size();
    // Steps back to the start of a character. If a three-byte character begins at byte 74 and room
    // is 75, rest[75] is a continuation byte and the cut moves to 74.
    std::size_t n = room;
    while (n > 0 && IsContinuationByte(rest[n])) --n;
    return n > 0 ? n : room; // not UTF-8 at all: cut where the room ends
}

} // namespace

std::string EscapeTextValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case ',': out += "\\,"; break;
        case ';': out += "\\;"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string FoldContentLine(std::string_view line) {
    std::string out;
    out.reserve(line.size() + line.size() / 24 + 2);
    std::size_t room = kMaxOctets;
    while (true) {
        const std::size_t n = PieceLength(line, room);
        out.append(line.substr(0, n));
        out += "\r\n";
        line.remove_prefix(n);
        if (line.empty()) return out;
        out += ' ';
        // The leading space counts towards the 75 octets, which leaves 74 for text.
        room = kMaxOctets - 1;
    }
}
