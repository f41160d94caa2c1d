/*
 * Turns the eight record lists into one text and runs the export command. A writer for each kind
 * of list walks it in list order and passes its fields to CExportWriter, which gathers them into
 * blocks for a byte sink. WriteTextExport sets the order of the sections, puts a heading line
 * before each and flushes the last block. Both the string form and the command go through it, so
 * they give the same bytes. The command adds the lock, the file question and the report of a
 * failed write.
 */
#include "model/TextExport.h"

#include "platform/FileIO.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

// Writes the export: texts as their stored code page 932 bytes, numbers in
// plain decimal. Pieces are gathered into blocks before they go to the sink.
class CExportWriter {
public:
    // The sink is held by reference and must outlive the writer. No destructor flushes, so the
    // user of the writer calls Flush at the end.
    explicit CExportWriter(CByteSink& out) : m_out(out) {}
    CExportWriter& Text(const CString& s) { return Ascii(s.bytes()); }
    // Takes any bytes, since Text passes code page 932 through it. The size is tested after
    // appending, so a piece is never split between two writes and a block may exceed 64 KiB:
    // 65,530 bytes gathered plus a piece of 10 go out as one write of 65,540.
    CExportWriter& Ascii(std::string_view ascii) {
        m_block += ascii;
        if (m_block.size() >= kBlock) Flush();
        return *this;
    }
    CExportWriter& Number(int value) { return Ascii(std::to_string(value)); }
    CExportWriter& EndLine() { return Ascii("\r\n"); }
    CExportWriter& Line(const CString& s) { return Text(s).EndLine(); }
    void Flush() {
        m_out.Write(m_block);
        m_block.clear();
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    CByteSink& m_out;
    std::string m_block;
};

// year,month,day,text: day titles and day memos.
void WriteDayTexts(CExportWriter& w, const CTextList& list) {
    for (const CText& t : list)
        w.Number(t.key1).Ascii(",").Number(t.key2).Ascii(",").Number(t.key3).Ascii(",").Line(t.text);
}

void WriteMailEntries(CExportWriter& w, const CMailList& list) {
    for (const CMail& m : list) {
        w.Ascii("No.").Number(m.row).Ascii(",page").Number(m.page).Ascii(",");
        w.Text(m.name).Ascii(",").Text(m.email).Ascii(",").Text(m.phone).Ascii(",").Line(m.other);
    }
}

void WriteMailMemos(CExportWriter& w, const CTextList& list) {
    // key1 and key2 stand where an entry's row and page stand, so the memo of row 3 on page 1
    // starts with "No.3,page1," just as its entry does.
    for (const CText& t : list) w.Ascii("No.").Number(t.key1).Ascii(",page").Number(t.key2).Ascii(",").Line(t.text);
}

void WriteTimetables(CExportWriter& w, const CJikokuList& list) {
    static const CString hour = SystemText("時 ");
    for (const CJikoku& j : list) {
        w.Text(j.station).Ascii(",").Line(j.direction);
        // Index 0 is the hour 5, so lines[3] is written after "8時 ". A line without text still
        // gets its hour.
        for (int s = 0; s < CJikoku::kShownLines; ++s) w.Number(s + 5).Text(hour).Line(j.lines[s]);
    }
}

void WriteTimetableMemos(CExportWriter& w, const CTextList& list) {
    static const CString hour = SystemText("時,");
    // key1 counts hours from 5 as the timetable lines do: key1 3 on page 2 gives "page2,8時,".
    for (const CText& t : list) w.Ascii("page").Number(t.key2).Ascii(",").Number(t.key1 + 5).Text(hour).Line(t.text);
}

void WriteCars(CExportWriter& w, const CNenpiList& list) {
    static const CString carName = SystemText("車名:");
    static const CString comment = SystemText("ｺﾒﾝﾄ:");
    static const CString when = SystemText("日時:");
    static const CString amount = SystemText("給油量:");
    static const CString price = SystemText("単価:");
    static const CString distance = SystemText("走行距離:");
    for (const CNenpi& n : list) {
        w.Text(carName).Text(n.carName).Ascii(",Page:").Number(n.page).Ascii(",").Text(comment).Line(n.comment);
        // Only the used entries are written, although the file stores all slots. A car without any
        // still has its heading line.
        for (int i = 0; i < n.UsedEntries(); ++i) {
            w.Text(when).Text(n.dates[i].Format()).Ascii(",");
            // ryou counts tenths of a litre and the division drops the remainder: 385 is written
            // as 38.
            w.Text(amount).Number(n.ryou[i] / 10).Ascii(","); // whole litres
            w.Text(price).Number(n.yen[i]).Ascii(",");
            w.Text(distance).Number(n.kyori[i]).Ascii(",\n"); // a bare LF, as the format has it
        }
    }
}

void WriteFuelMemos(CExportWriter& w, const CTextList& list) {
    for (const CText& t : list) w.Ascii("page").Number(t.key2).Ascii(",").Line(t.text);
}

} // namespace

void WriteTextExport(const CDocumentRecords& records, CByteSink& out) {
    static const CString title = SystemText("暦丸 for Windows テキスト出力");
    static const CString notice = SystemText("このファイルは暦丸が書き出したものです");
    static const CString dayTitles = SystemText("-----------カレンダータイトル-----------");
    static const CString dayMemos = SystemText("-----------カレンダーテキスト-----------");
    static const CString mailEntries = SystemText("-----------電子メールタイトル-----------");
    static const CString mailMemos = SystemText("-----------電子メールテキスト-----------");
    static const CString timetables = SystemText("-----------時刻表タイトル-----------");
    static const CString timetableMemos = SystemText("-----------時刻表テキスト-----------");
    static const CString cars = SystemText("-----------燃費表タイトル-----------");
    static const CString fuelMemos = SystemText("-----------燃費表テキスト-----------");

    CExportWriter w(out);
    w.Line(title).Line(notice);
    w.Line(dayTitles);
    WriteDayTexts(w, records.dayTitleList);
    w.Line(dayMemos);
    WriteDayTexts(w, records.dayMemoList);
    w.Line(mailEntries);
    WriteMailEntries(w, records.mailEntryList);
    w.Line(mailMemos);
    WriteMailMemos(w, records.mailMemoList);
    w.Line(timetables);
    WriteTimetables(w, records.jikokuList);
    w.Line(timetableMemos);
    WriteTimetableMemos(w, records.jikokuMemoList);
    w.Line(cars);
    WriteCars(w, records.nenpiList);
    w.Line(fuelMemos);
    WriteFuelMemos(w, records.nenpiMemoList);
    // Without this, whatever was gathered since the last full block would be lost, which for an
    // export under 64 KiB is all of it.
    w.Flush();
}

std::string FormatTextExport(const CDocumentRecords& records) {
    std::string text;
    CStringSink sink(text);
    WriteTextExport(records, sink);
    // Complete at this point, because WriteTextExport has flushed before it returns.
    return text;
}

void RunTextExport(CVemoraDoc& doc) {
    CPrompt& prompt = doc.prompt();
    // Only the value 1 asks for the lock. Settings are read without range checks, and any other
    // number counts as off.
    if (doc.settings.securityOn == 1) {
        // A copy, so that what is typed in the lock does not change the user name in the settings.
        CString typedName = doc.settings.userName;
        if (!prompt.Lock(typedName, doc.settings.password)) {
            prompt.MessageBox("ｾｷｭﾘﾃｨ機能によりﾃｷｽﾄ形式での出力は中止されました！", CPrompt::ok);
            return;
        }
    }
    const auto path = prompt.SaveFileName({"ﾃｷｽﾄ形式で出力", "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全ﾌｧｲﾙ(*.*)|*.*||", "*.txt"});
    // No path means the question was cancelled: nothing is written and nothing is said.
    if (!path) return;
    try {
        // The export is made while the file is being written, so the whole text is never held in
        // memory as FormatTextExport holds it.
        WriteFileAtomically(*path, [&doc](CByteSink& out) { WriteTextExport(doc.records, out); });
    } catch (const CFileException& e) {
        // Only file errors are told here. Any other exception passes on to the caller.
        prompt.MessageBox(e.what(), CPrompt::ok);
    }
}
