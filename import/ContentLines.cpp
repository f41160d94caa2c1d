/*
 * Turns the bytes of a file into logical lines, each split into name, parameters and value. Next
 * joins the physical lines first and calls Split on the joined text, because a fold may fall
 * inside the name or the parameters. The reader only moves forward, its offset and its line number
 * advancing together so that both stay true to the file.
 */
#include "import/ContentLines.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The colon that ends the name and parameters: the first one outside a
// quoted parameter value.
std::size_t ValueColon(std::string_view text) {
    // In ATTENDEE;CN="A:B":c the colon between the quotes is passed over and the one after them is
    // found.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ':' && !quoted) return i;
    }
    return std::string_view::npos;
}

// For item1.TEL;TYPE=CELL:090 the name is TEL, the parameters are TYPE=CELL and valueAt is 20.
// Without a colon the whole line is taken as the head.
void Split(CContentLine& line) {
    const std::size_t colon = ValueColon(line.text);
    const std::string_view head = std::string_view(line.text).substr(0, colon);
    line.valueAt = colon == std::string_view::npos ? 0 : colon + 1;
    const std::size_t semicolon = std::min(head.find(';'), head.size());
    std::string_view name = head.substr(0, semicolon);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    line.name = Upper(name);
    line.parameters = semicolon < head.size() ? std::string(head.substr(semicolon + 1)) : std::string();
}

} // namespace

bool SaysQuotedPrintable(std::string_view parameters) {
    return Upper(parameters).find("QUOTED-PRINTABLE") != std::string::npos;
}

CContentLineReader::CContentLineReader(std::string_view bytes, bool quotedPrintable)
    : m_bytes(bytes), m_quotedPrintable(quotedPrintable) {
    // Offsets still count from the start of the file, so the first line then begins at 3.
    if (m_bytes.starts_with("\xEF\xBB\xBF")) m_at = 3;
}

std::string_view CContentLineReader::PhysicalLine(std::size_t& at) const {
    const std::size_t newline = m_bytes.find('\n', at);
    const std::size_t end = newline == std::string_view::npos ? m_bytes.size() : newline;
    std::string_view line = m_bytes.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    at = newline == std::string_view::npos ? m_bytes.size() : newline + 1;
    return line;
}

bool CContentLineReader::Next(CContentLine& line) {
    while (m_at < m_bytes.size()) {
        line.begin = m_at;
        line.lineNumber = ++m_lineNumber;
        line.text = PhysicalLine(m_at);
        for (;;) {
            // Tested again in each round on the text joined so far, so a value can run over more
            // than two physical lines.
            const bool softBreak = m_quotedPrintable && line.text.ends_with('=') &&
                                   SaysQuotedPrintable(line.text.substr(0, ValueColon(line.text)));
            if (m_at >= m_bytes.size()) break;
            const char first = m_bytes[m_at];
            if (first == ' ' || first == '\t') {
                std::size_t at = m_at;
                line.text += PhysicalLine(at).substr(1);
                m_at = at;
            } else if (softBreak) {
                line.text.pop_back();
                std::size_t at = m_at;
                line.text += PhysicalLine(at);
                m_at = at;
            } else {
                break;
            }
            // Joined lines count as well, which keeps the number of the next content line right.
            ++m_lineNumber;
        }
        line.end = m_at;
        if (line.text.empty()) continue;
        Split(line);
        return true;
    }
    return false;
}
