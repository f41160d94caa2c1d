/*
 * Parses a whole vCard file into Card values, then turns each card into an address-book entry of a
 * CImportPlan. CCardParser throws at the first line it cannot read, so planning starts only after
 * the file has been read to its end. The lines it takes pass through ParametersOf, Decoded and
 * Take, which leave unescaped UTF-8 in the card; CContactPlanner converts that to document text,
 * cuts it to width and picks a row. The planner's taken rows and known identities start from the
 * records and grow card by card, so the order in the file decides which duplicate is kept and
 * which row a card gets.
 */
#include "import/VCardImport.h"

#include "import/ContentLines.h"
#include "import/ImportText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The widths of an entry's fields in bytes, as its dialog takes them.
constexpr int kNameBytes = 16;
constexpr int kEmailBytes = 29;
constexpr int kPhoneBytes = 19;
constexpr int kOtherBytes = 26;
// Pages count from 1 and rows from 0, so 49 pages of 12 rows give 588 places.
constexpr int kFirstPage = 1;
constexpr int kLastPage = 49;
constexpr int kRows = 12;

std::string Upper(std::string_view s) {
    std::string out(s);
    // The unsigned char matters: toupper is undefined for the negative values that bytes above
    // 0x7F can have as plain char.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// Splits at separator where it is not escaped by a backslash (nor quoted, for parameters).
std::vector<std::string> SplitUnescaped(std::string_view text, char separator) {
    // Starts with one empty part, so even an empty text gives a part and callers may read the
    // first one unchecked.
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            // The backslash and the character after it are copied as they are, for Unescaped to
            // undo later: a\;b;c split at the semicolon gives a\;b and c.
            parts.back() += c;
            parts.back() += text[++i];
        } else if (c == '"') {
            quoted = !quoted;
            parts.back() += c;
        } else if (c == separator && !quoted) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' || next == 'N' ? '\n' : next;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string QuotedPrintableDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An equals sign without two hex digits after it stays as text instead of failing the
        // import. =E3 gives 14 * 16 + 3 = 227, the byte 0xE3.
        if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What a property's parameters say about its value.
struct Parameters {
    std::string charset; // upper case; empty for none
    bool quotedPrintable = false;
    bool binary = false; // base64 (a photo, a sound)
    bool phonetic = false;
    std::set<std::string> types; // upper case
};

Parameters ParametersOf(std::string_view text) {
    Parameters p;
    if (text.empty()) return p;
    for (const std::string& item : SplitUnescaped(text, ';')) {
        const std::size_t eq = item.find('=');
        const std::string key = Upper(Trimmed(item.substr(0, eq)));
        // Without an equals sign, eq is npos and key holds the whole item, so the bare word serves
        // as its own value.
        std::string value = eq == std::string::npos ? key : Trimmed(item.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        const std::string upperValue = Upper(value);
        if (key == "CHARSET") {
            p.charset = upperValue;
        } else if (key == "ENCODING" || eq == std::string::npos) {
            // ENCODING=B and a bare BASE64 both come through here. A word that names no encoding
            // is a type only when it stood bare; an unknown ENCODING value is passed over.
            if (upperValue == "QUOTED-PRINTABLE")
                p.quotedPrintable = true;
            else if (upperValue == "B" || upperValue == "BASE64")
                p.binary = true;
            else if (eq == std::string::npos)
                p.types.insert(upperValue); // vCard 2.1: TEL;CELL
        } else if (key == "TYPE") {
            // The quotes around the value were taken off above; left on, they would keep
            // TYPE="CELL,VOICE" in one piece and CELL would not be found.
            for (const std::string& t : SplitUnescaped(upperValue, ',')) p.types.insert(Trimmed(t));
        } else if (key == "PHONETIC") {
            // The parameter's presence is enough; its value is not looked at.
            p.phonetic = true;
        }
    }
    return p;
}

// Compares with upper-case names only, which is how ParametersOf stores the charset.
bool IsShiftJis(std::string_view charset) {
    return charset == "SHIFT_JIS" || charset == "SHIFT-JIS" || charset == "SJIS" || charset == "CP932" ||
           charset == "WINDOWS-31J" || charset == "MS_KANJI" || charset == "X-SJIS";
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // A Latin-1 byte equals its Unicode number and needs two UTF-8 bytes from 0x80 on:
            // 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One card's values as UTF-8 with their escapes undone. An empty field means that the card had no
// such property or only a blank one.
struct Card {
    std::string fn, n, org, email, cell, phone, note, phoneticLast, phoneticFirst, sortString, phoneticN, uid;
    int lineNumber = 0;
};

class CCardParser {
public:
    // The path is kept by reference, so the caller's string must outlive the parser.
    CCardParser(std::string_view bytes, const std::string& path) : m_reader(bytes, true), m_path(path) {}

    std::vector<Card> Cards() {
        std::vector<Card> cards;
        CContentLine line;
        // Chooses the message: a wrong first line means the file is no vCard, a wrong line after a
        // complete card is reported by its number. Still true after the loop, it means there was
        // no line at all.
        bool first = true;
        while (m_reader.Next(line)) {
            if (line.name == "BEGIN" && Upper(Trimmed(line.value())) == "VCARD") {
                cards.push_back(ReadCard(line.lineNumber));
            } else if (first) {
                throw CImportError(What() + "vCard形式のファイルではありません");
            } else {
                throw CImportError(What() + std::to_string(line.lineNumber) +
                                   "行目が読めません（BEGIN:VCARDの外にあります）");
            }
            first = false;
        }
        if (first) throw CImportError(What() + "vCard形式のファイルではありません");
        return cards;
    }

private:
    std::string What() const { return "ファイル \"" + m_path + "\" はvCard形式として読み込めません: "; }
    std::string At(int lineNumber) const { return What() + std::to_string(lineNumber) + "行目"; }

    // Called with the BEGIN line already read, and reads on through the END line, so Cards
    // continues with what follows the card. Another BEGIN or the end of the file before END
    // throws, and the unfinished card is dropped.
    Card ReadCard(int lineNumber) {
        Card card;
        card.lineNumber = lineNumber;
        CContentLine line;
        while (m_reader.Next(line)) {
            if (!line.HasColon() || line.name.empty()) throw CImportError(At(line.lineNumber) + "が読めません");
            if (line.name == "END") return card;
            if (line.name == "BEGIN") throw CImportError(At(line.lineNumber) + ": END:VCARDのないカードがあります");
            Take(card, line);
        }
        throw CImportError(What() + "ファイルが途中で終わっています（END:VCARDがありません）");
    }

    // The value as UTF-8 text, before its escapes are undone.
    std::string Decoded(const CContentLine& line, const Parameters& p) const {
        // Quoted-printable is undone first because it hides bytes, and the character set says how
        // to read those bytes.
        const std::string bytes = p.quotedPrintable ? QuotedPrintableDecoded(line.value()) : std::string(line.value());
        if (p.charset.empty() || p.charset == "UTF-8" || p.charset == "UTF8" || p.charset == "US-ASCII") {
            if (!IsUtf8(bytes))
                throw CImportError(At(line.lineNumber) +
                                   ": UTF-8として読めない文字があります（CHARSETの指定がありません）");
            return bytes;
        }
        if (IsShiftJis(p.charset)) return CString(bytes).ToUtf8();
        if (p.charset == "ISO-8859-1" || p.charset == "LATIN1") return Latin1ToUtf8(bytes);
        throw CImportError(At(line.lineNumber) + ": 文字コード \"" + p.charset + "\" は読めません");
    }

    void Take(Card& card, const CContentLine& line) const {
        static const std::set<std::string> kTaken{
            "FN",          "N",   "EMAIL", "TEL", "NOTE", "X-PHONETIC-LAST-NAME", "X-PHONETIC-FIRST-NAME",
            "SORT-STRING", "UID", "ORG"};
        // Properties that are not used leave before decoding, so an unknown character set in one
        // of them does not stop the import.
        if (!kTaken.contains(line.name)) return;
        const Parameters p = ParametersOf(line.parameters);
        if (p.binary) return;
        const std::string value = Decoded(line, p);
        // The first value that is not empty wins; an empty one does not block a later one.
        const auto keepFirst = [](std::string& field, const std::string& text) {
            if (field.empty()) field = text;
        };
        if (line.name == "N") {
            std::vector<std::string> parts = SplitUnescaped(value, ';');
            // Makes sure there is a second part and drops those after the given name. The split
            // comes before Unescaped, so an escaped semicolon stays inside its name: 山田;太郎;;;
            // gives "山田 太郎".
            parts.resize(2);
            std::string joined = Trimmed(Unescaped(parts[0]));
            const std::string given = Trimmed(Unescaped(parts[1]));
            if (!joined.empty() && !given.empty()) joined += ' ';
            joined += given;
            keepFirst(p.phonetic ? card.phoneticN : card.n, joined);
        } else if (line.name == "TEL") {
            std::string number = Trimmed(Unescaped(value));
            if (number.starts_with("tel:")) number = number.substr(4);
            // The first cell number and the first other number are kept apart, so a later CELL
            // line is not lost behind an earlier landline; the planner chooses between them.
            keepFirst(p.types.contains("CELL") ? card.cell : card.phone, number);
        } else {
            const std::string text = Unescaped(value);
            if (line.name == "FN") keepFirst(card.fn, Trimmed(text));
            if (line.name == "ORG") keepFirst(card.org, Trimmed(text.substr(0, text.find(';'))));
            if (line.name == "EMAIL") keepFirst(card.email, Trimmed(text));
            // Unlike the other fields, repeated notes are all kept, each starting on a new line.
            if (line.name == "NOTE") card.note = card.note.empty() ? text : card.note + "\n" + text;
            if (line.name == "X-PHONETIC-LAST-NAME") keepFirst(card.phoneticLast, Trimmed(text));
            if (line.name == "X-PHONETIC-FIRST-NAME") keepFirst(card.phoneticFirst, Trimmed(text));
            if (line.name == "SORT-STRING") keepFirst(card.sortString, Trimmed(text));
            if (line.name == "UID") keepFirst(card.uid, Trimmed(text));
        }
    }

    CContentLineReader m_reader;
    const std::string& m_path;
};

// The page and row our own export names in a card's UID.
std::optional<std::pair<int, int>> OwnUidRow(std::string_view uid) {
    int page = 0, row = 0;
    // sscanf returns how many numbers it read; both are needed to name a row.
    if (std::sscanf(std::string(uid).c_str(), "vemora-mail-page%d-row%d", &page, &row) != 2) return std::nullopt;
    // The numbers come from the file, so they must name a real row before FreeRow may use them.
    // Outside the range, the card is treated like one from another program.
    if (page < kFirstPage || page > kLastPage || row < 0 || row >= kRows) return std::nullopt;
    return std::pair(page, row);
}

// The sources are alternatives and are not mixed: a last or first phonetic name alone is enough to
// pass over the sort string and the phonetic N.
std::string PhoneticOf(const Card& card) {
    std::string phonetic = card.phoneticLast;
    if (!phonetic.empty() && !card.phoneticFirst.empty()) phonetic += ' ';
    phonetic += card.phoneticFirst;
    if (phonetic.empty()) phonetic = card.sortString;
    if (phonetic.empty()) phonetic = card.phoneticN;
    return phonetic;
}

// Turns cards into planned entries one at a time. It writes into the plan by reference, so the
// plan must outlive it, and it only reads the records, in its constructor.
class CContactPlanner {
public:
    CContactPlanner(CDocumentRecords& records, CImportPlan& plan) : m_plan(plan) {
        for (const CMail& entry : records.mailEntryList) {
            m_taken.insert({entry.page, entry.row});
            m_known.insert(Identity(entry));
        }
        // A row without an entry but with memo text counts as taken too; a new memo stored under
        // the same keys would replace that text. Here key2 is the page and key1 the row.
        for (const CText& memo : records.mailMemoList)
            if (memo.key3 == kMailMemoKey3 && !memo.text.IsEmpty()) m_taken.insert({memo.key2, memo.key1});
    }

    void Add(const Card& card) {
        CReplacedCount replaced;
        CString memo;
        CMail entry;
        // Converts a text, puts it on one line and cuts it. A 20-byte name leaves at most 16 bytes
        // in the entry and its whole text in the memo, so the order of the calls below is the
        // order of the memo's lines, with the note last.
        const auto field = [&](const std::string& text, int width) {
            CString whole = DocumentText(text, replaced);
            whole = SingleLine(whole);
            CString cut = CutToBytes(whole, width);
            if (cut.GetLength() < whole.GetLength()) memo = WithLine(memo, whole);
            return cut;
        };
        // A card of a company alone goes by the company's name.
        const std::string name = !card.fn.empty() ? card.fn : !card.n.empty() ? card.n : card.org;
        entry.name = field(name, kNameBytes);
        entry.email = field(card.email, kEmailBytes);
        entry.phone = field(!card.cell.empty() ? card.cell : card.phone, kPhoneBytes);
        const auto own = OwnUidRow(card.uid);
        std::string note = card.note;
        std::string other = PhoneticOf(card);
        // Our export writes the "other" text and the row's memo as one NOTE, the "other" text first.
        if (own && other.empty()) {
            // A NOTE of two lines gives the first to other and leaves the second as the memo; a
            // NOTE of one line leaves no memo.
            const std::size_t lineEnd = note.find('\n');
            other = note.substr(0, lineEnd);
            note = lineEnd == std::string::npos ? std::string() : note.substr(lineEnd + 1);
        }
        entry.other = field(other, kOtherBytes);
        if (!note.empty()) memo = WithLine(memo, DocumentText(note, replaced));
        // A card with nothing to store is passed over without being counted.
        if (entry.name.IsEmpty() && entry.email.IsEmpty() && entry.phone.IsEmpty() && entry.other.IsEmpty() &&
            memo.IsEmpty())
            return;
        // Compares the texts after cutting, as the document holds them, so a long name matches the
        // entry an earlier import stored. The insert also makes this card known to the cards after
        // it.
        if (!m_known.insert(Identity(entry)).second) {
            ++m_plan.counts.existing;
            return;
        }
        const auto row = FreeRow(own);
        if (!row) {
            ++m_plan.counts.notPlaced;
            return;
        }
        entry.page = row->first;
        entry.row = row->second;
        m_plan.contacts.push_back(entry);
        if (!memo.IsEmpty()) {
            CText text;
            text.key1 = entry.row;
            text.key2 = entry.page;
            text.key3 = kMailMemoKey3;
            text.text = memo;
            m_plan.mailMemos.push_back(std::move(text));
        }
        ++m_plan.counts.added;
        // Added only for a card that gets a row, so characters replaced in skipped cards do not
        // appear in the summary.
        m_plan.counts.replaced += replaced.count;
    }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    // Name, e-mail and phone decide whether two entries are the same; a different "other" text
    // alone does not make a new one.
    static Key Identity(const CMail& entry) {
        return {std::string(entry.name.bytes()), std::string(entry.email.bytes()), std::string(entry.phone.bytes())};
    }
    // The row our export named when it is free, else the first free row.
    std::optional<std::pair<int, int>> FreeRow(const std::optional<std::pair<int, int>>& wanted) {
        // The insert tests and reserves the row in one step; its second value is false when the
        // row was already taken.
        if (wanted && m_taken.insert(*wanted).second) return wanted;
        for (; m_next < (kLastPage - kFirstPage + 1) * kRows; ++m_next) {
            // m_next numbers the rows through all pages: 13 is page 1 + 13 / 12 = 2, row 13 % 12 =
            // 1. It keeps its place between calls, which works because a taken row is not given
            // back.
            const std::pair<int, int> row{kFirstPage + m_next / kRows, m_next % kRows};
            if (m_taken.insert(row).second) return row;
        }
        return std::nullopt;
    }

    CImportPlan& m_plan;
    std::set<std::pair<int, int>> m_taken; // page, row
    std::set<Key> m_known;
    int m_next = 0;
};

} // namespace

CImportPlan PlanVCardImport(CDocumentRecords& records, std::string_view bytes, const std::string& path) {
    CCardParser parser(bytes, path);
    // Parsing throws on a bad file, so this comes before any plan is made.
    const std::vector<Card> cards = parser.Cards();
    CImportPlan plan(ImportKind::contacts);
    CContactPlanner planner(records, plan);
    for (const Card& card : cards) planner.Add(card);
    return plan;
}
