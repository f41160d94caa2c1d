// The content lines of iCalendar and vCard files, unfolded: a physical line
// that begins with a space or a tab continues the one before it. Lines end
// with CR LF or a bare LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CContentLine {
    std::string text;       // unfolded, without its line end
    int lineNumber = 0;     // of its first physical line, from 1
    std::size_t begin = 0;  // offset of its first byte in the file
    std::size_t end = 0;    // offset after its last line end
    std::string name;       // upper case, without a group ("item1.")
    std::string parameters; // what stands between the name and the colon, without the first ';'
    std::string_view value() const { return std::string_view(text).substr(valueAt); }
    bool HasColon() const { return valueAt > 0; }

    std::size_t valueAt = 0; // where the value begins in text, after the colon; 0 when the line has none
};

class CContentLineReader {
public:
    // quotedPrintable: a line whose parameters say QUOTED-PRINTABLE and whose
    // value ends with "=" goes on in the next physical line (vCard 2.1 and
    // the phones that still write it).
    CContentLineReader(std::string_view bytes, bool quotedPrintable);
    // The next non-empty line; false at the end.
    bool Next(CContentLine& line);

private:
    std::string_view PhysicalLine(std::size_t& at) const;
    std::string_view m_bytes;
    bool m_quotedPrintable;
    std::size_t m_at = 0;
    int m_lineNumber = 0;
};

// Whether the parameters hold QUOTED-PRINTABLE (as ENCODING= or alone).
bool SaysQuotedPrintable(std::string_view parameters);
