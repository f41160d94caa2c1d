#include "export/VCardExport.h"

#include "export/ContentLine.h"
#include "export/ExchangeText.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using RowKey = std::pair<int, int>; // page, row

// The program as the producer of the cards.
constexpr std::string_view kProductId = "-//kirobun//暦丸//JA";

// The non-blank memos of each row, in list order.
std::map<RowKey, std::vector<std::string>> RowMemos(const CTextList& list) {
    std::map<RowKey, std::vector<std::string>> memos;
    for (const CText& t : list) {
        std::string text = ExchangeText(t.text);
        if (t.key3 == kMailMemoKey3 && !IsBlank(text)) memos[{t.key2, t.key1}].push_back(std::move(text));
    }
    return memos;
}

std::string Joined(const std::string& a, const std::string& b) {
    if (IsBlank(a)) return IsBlank(b) ? std::string() : b;
    return IsBlank(b) ? a : a + "\n" + b;
}

class CCardWriter {
public:
    void Line(std::string_view name, std::string_view value) {
        m_out += FoldContentLine(std::string(name) + ":" + std::string(value));
    }
    void Text(std::string_view name, const std::string& text) {
        if (!IsBlank(text)) Line(name, EscapeTextValue(text));
    }
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

void WriteCard(CCardWriter& w, const CMail& entry, int index, const std::string& memo) {
    const std::string name = ExchangeText(entry.name);
    const std::string email = ExchangeText(entry.email);
    const std::string phone = ExchangeText(entry.phone);
    const std::string note = Joined(ExchangeText(entry.other), memo);
    if (IsBlank(name) && IsBlank(email) && IsBlank(phone) && note.empty()) return;

    static const std::string unnamed = "名前なし";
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
}

} // namespace

std::string MailCardUid(int page, int row, int index) {
    std::string uid = "vemora-mail-page" + std::to_string(page) + "-row" + std::to_string(row);
    return index == 0 ? uid : uid + "-" + std::to_string(index + 1);
}

std::string FormatVCard(const CDocumentRecords& records) {
    const auto memos = RowMemos(records.mailMemoList);
    std::map<RowKey, int> seen;
    CCardWriter w;
    for (const CMail& entry : records.mailEntryList) {
        const RowKey key{entry.page, entry.row};
        const int index = seen[key]++;
        const auto found = memos.find(key);
        const bool hasMemo = found != memos.end() && index < static_cast<int>(found->second.size());
        WriteCard(w, entry, index, hasMemo ? found->second[static_cast<std::size_t>(index)] : std::string());
    }
    return w.Take();
}
