/*
 * Turns the mail entries into vCard text, one card at a time. WriteVCard sorts the memos by row
 * once, then walks the entry list, numbers the entries of each row from 0 and uses that number
 * both to pick the memo and to form the UID. WriteCard chooses the properties, and CCardWriter
 * gathers their lines so that the sink gets a card in one write. FormatVCard runs the same path
 * into a string.
 */
#include "export/VCardExport.h"

#include "export/ContentLine.h"
#include "export/ExchangeText.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using RowKey = std::pair<int, int>; // page, row

// The program as the producer of the cards.
constexpr std::string_view kProductId = "-//kirobun//暦丸//JA";

// The non-blank memos of the rows, by row and in list order within a row.
// They are found again in their list, not copied.
class CRowMemos {
public:
    explicit CRowMemos(const CTextList& list) {
        // key2 holds the page and key1 the row. Blank memos are dropped before any numbering, so
        // index 1 is the second memo that has text.
        for (const CText& t : list)
            if (t.key3 == kMailMemoKey3 && !IsBlank(ExchangeText(t.text))) m_memos.push_back({{t.key2, t.key1}, &t});
        std::ranges::stable_sort(m_memos, {}, &Memo::row);
    }

    // The text of the row's index-th memo, or nothing.
    std::string Text(RowKey row, int index) const {
        // The iterator pair, not the subrange of std::ranges: clang with libstdc++ 12 cannot build that one.
        const auto [first, last] = std::equal_range(m_memos.begin(), m_memos.end(), row, RowLess{});
        if (index >= last - first) return {};
        return ExchangeText((first + index)->record->text);
    }

private:
    struct Memo {
        RowKey row;
        // Points into the list given to the constructor, which must outlive this object and stay
        // unchanged.
        const CText* record;
    };
    struct RowLess {
        bool operator()(const Memo& m, RowKey r) const { return m.row < r; }
        bool operator()(RowKey r, const Memo& m) const { return r < m.row; }
    };
    std::vector<Memo> m_memos;
};

// Gives a truly empty string when both parts are blank; WriteCard relies on this when it tests
// note.empty().
std::string Joined(const std::string& a, const std::string& b) {
    if (IsBlank(a)) return IsBlank(b) ? std::string() : b;
    return IsBlank(b) ? a : a + "\n" + b;
}

// Collects one card's lines and hands the card on whole.
class CCardWriter {
public:
    explicit CCardWriter(CByteSink& out) : m_out(out) {}
    // The value goes in as given, so callers escape text first; folding comes last because it
    // measures the finished line.
    void Line(std::string_view name, std::string_view value) {
        m_card += FoldContentLine(std::string(name) + ":" + std::string(value));
    }
    void Text(std::string_view name, const std::string& text) {
        if (!IsBlank(text)) Line(name, EscapeTextValue(text));
    }
    void EndCard() {
        m_out.Write(m_card);
        m_card.clear();
    }

private:
    CByteSink& m_out;
    std::string m_card;
};

void WriteCard(CCardWriter& w, const CMail& entry, int index, const std::string& memo) {
    const std::string name = ExchangeText(entry.name);
    const std::string email = ExchangeText(entry.email);
    const std::string phone = ExchangeText(entry.phone);
    const std::string note = Joined(ExchangeText(entry.other), memo);
    if (IsBlank(name) && IsBlank(email) && IsBlank(phone) && note.empty()) return;

    static const std::string unnamed = "名前なし";
    // vCard 4.0 requires FN. The last choice is reached when the entry has nothing but a note.
    const std::string& shownName = !IsBlank(name) ? name : !IsBlank(email) ? email : !IsBlank(phone) ? phone : unnamed;
    w.Line("BEGIN", "VCARD");
    w.Line("VERSION", "4.0");
    w.Line("PRODID", EscapeTextValue(kProductId));
    w.Line("UID;VALUE=text", EscapeTextValue(MailCardUid(entry.page, entry.row, index)));
    w.Line("FN", EscapeTextValue(shownName));
    w.Text("EMAIL", email);
    w.Text("TEL;TYPE=cell", phone);
    w.Text("NOTE", note);
    w.Line("END", "VCARD");
    w.EndCard();
}

} // namespace

std::string MailCardUid(int page, int row, int index) {
    std::string uid = "vemora-mail-page" + std::to_string(page) + "-row" + std::to_string(row);
    return index == 0 ? uid : uid + "-" + std::to_string(index + 1);
}

void WriteVCard(const CDocumentRecords& records, CByteSink& out) {
    const CRowMemos memos(records.mailMemoList);
    std::map<RowKey, int> seen;
    CCardWriter w(out);
    for (const CMail& entry : records.mailEntryList) {
        const RowKey key{entry.page, entry.row};
        // Counted even when WriteCard then skips the entry, so later entries of the row keep their
        // numbers. Two entries at page 2, row 5 get UIDs ending in page2-row5 and page2-row5-2.
        const int index = seen[key]++;
        WriteCard(w, entry, index, memos.Text(key, index));
    }
}

std::string FormatVCard(const CDocumentRecords& records) {
    std::string text;
    CStringSink sink(text);
    WriteVCard(records, sink);
    return text;
}
