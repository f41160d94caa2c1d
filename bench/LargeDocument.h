// A document of a given number of records for the paint and memo benchmarks,
// shaped like a long-used file: three in five records are day titles (one
// a day, running back from the shown month), the rest memos, address-book
// entries and timetables, every list spread over many more pages than show.
#pragma once

#include "model/VemoraDoc.h"

#include <memory>

namespace bench {

inline std::unique_ptr<CText> Text(int k1, int k2, int k3, const CString& text) {
    auto t = std::make_unique<CText>();
    t->key1 = k1;
    t->key2 = k2;
    t->key3 = k3;
    t->text = text;
    return t;
}

// An address-book entry of page row i % 12 of page i / 12 + 1.
inline std::unique_ptr<CMail> Mail(int i, const CString& name) {
    auto m = std::make_unique<CMail>();
    m->row = i % 12;
    m->page = i / 12 + 1;
    m->name = name;
    m->email = CString("taro.yamada@example.jp");
    m->phone = CString("090-1234-5678");
    return m;
}

// records in all; the shown month is the last one with titles, page 1 the
// mail and timetable page shown.
inline void FillLargeDocument(CVemoraDoc& doc, int records) {
    static const CString title = SystemText("打ち合わせ 10:00 本社");
    static const CString memo = SystemText("持ち物: 資料、名刺\r\n帰りに買い物\r\n");
    static const CString name = SystemText("山田 太郎");
    static const CString station = SystemText("新宿");
    const int titles = records / 10 * 6, dayMemos = records / 10 * 3, mails = records / 20, timetables = records / 100;
    const int otherMemos = records - titles - dayMemos - mails - timetables;
    const int lastYear = 2025, firstYear = lastYear - titles / 372;
    for (int i = 0; i < titles; ++i)
        doc.records.dayTitleList.AddTail(Text(firstYear + i / 372, i / 31 % 12 + 1, i % 31 + 1, title));
    for (int i = 0; i < dayMemos; ++i)
        doc.records.dayMemoList.AddTail(Text(firstYear + i / 372, i / 31 % 12 + 1, i % 31 + 1, memo));
    for (int i = 0; i < otherMemos; ++i)
        doc.records.mailMemoList.AddTail(Text(i % 12, i / 12 + 1, kMailMemoKey3, memo));
    for (int i = 0; i < mails; ++i) doc.records.mailEntryList.AddTail(Mail(i, name));
    for (int i = 0; i < timetables; ++i) {
        auto j = std::make_unique<CJikoku>();
        j->station = station;
        for (int line = 0; line < CJikoku::kShownLines; ++line) j->lines[line] = CString("03 13 23 33 43 53");
        j->dayType = i % 2;
        j->page = i / 2 + 1;
        doc.records.jikokuList.AddTail(std::move(j));
    }
    const int last = titles - 1;
    doc.view.calYear = firstYear + last / 372;
    doc.view.calMonth = last / 31 % 12 + 1;
    doc.view.calDay = 1;
    doc.view.mailPage = doc.view.jikokuPage = 1;
}

} // namespace bench
