/*
 * Describes an import plan in words and carries it out on the document. ImportSummary turns the
 * plan's counts into the sentence the user confirms, and ApplyImportPlan writes titles, memos,
 * contacts and cars inside one undo step and then has the views updated.
 */
#include "import/ImportPlan.h"

#include <algorithm>

namespace {

const char* NounOf(ImportKind kind) {
    switch (kind) {
    case ImportKind::events: return "予定";
    case ImportKind::contacts: return "連絡先";
    case ImportKind::refuellings: return "給油";
    }
    return "";
}

// The number of lines the memo pane shows for a memo (its line count as the
// pane stores it).
int LineCount(const CString& text) {
    // An empty memo has one line and "a\nb" has two; a final line break counts as opening another
    // line.
    const std::string_view bytes = text.bytes();
    return 1 + static_cast<int>(std::ranges::count(bytes, '\n'));
}

// Takes the memo by value, as the line count is filled in here and the plan is const. The three
// keys decide whether an entry of the list is set or a new one added.
void StoreMemo(CDocumentRecords& records, CTextList& list, CText memo) {
    memo.lineCount = LineCount(memo.text);
    if (const auto pos = CDocumentRecords::FindMemo(list, memo.key1, memo.key2, memo.key3))
        records.SetEdtText(list, *pos, std::move(memo));
    else
        records.AddEdtText(list, std::move(memo));
}

} // namespace

bool CImportPlan::IsEmpty() const {
    return dayTitles.empty() && dayMemos.empty() && contacts.empty() && mailMemos.empty() && cars.empty();
}

// The added count is always named, even at 0, the others only above 0: 3 added and 1 existing give
// "予定 3件を追加、1件は既にあります".
std::string ImportSummary(const CImportPlan& plan) {
    const CImportCounts& c = plan.counts;
    std::string text = std::string(NounOf(plan.kind())) + " " + std::to_string(c.added) + "件を追加";
    if (c.existing > 0) text += "、" + std::to_string(c.existing) + "件は既にあります";
    if (c.toMemo > 0) text += "、" + std::to_string(c.toMemo) + "件はメモに追加";
    if (c.notPlaced > 0) {
        const char* why = plan.kind() == ImportKind::contacts ? "件は空いている行がなく追加できません"
                          : plan.kind() == ImportKind::events ? "件はメモに入りきらず追加できません"
                                                              : "件は空きがなく追加できません";
        text += "、" + std::to_string(c.notPlaced) + why;
    }
    if (c.replaced > 0) text += "、置き換えた文字 " + std::to_string(c.replaced);
    return text;
}

void ApplyImportPlan(CVemoraDoc& doc, const CImportPlan& plan, const std::string& label) {
    // Returns before the step is made, so an empty plan starts no undo step.
    if (plan.IsEmpty()) return;
    CDocumentRecords& records = doc.records;
    {
        // The step lives until the closing brace, so it covers the record changes and has ended
        // before the views are refreshed.
        CUndoStack::Step step(doc.undo, label, doc.view);
        for (const CText& title : plan.dayTitles) records.AddDayTitle(title);
        for (const CText& memo : plan.dayMemos) StoreMemo(records, records.dayMemoList, memo);
        for (const CMail& entry : plan.contacts) records.AddMailEntry(entry);
        for (const CText& memo : plan.mailMemos) StoreMemo(records, records.mailMemoList, memo);
        for (const CImportPlan::CarChange& change : plan.cars) {
            // A negative index marks a new car; otherwise it is the car's place in nenpiList, and
            // a place past the end is skipped.
            if (change.index < 0) {
                records.AddNenpi(change.car);
                continue;
            }
            if (change.index < records.nenpiList.GetCount())
                records.SetNenpi(records.nenpiList.PositionAt(static_cast<std::size_t>(change.index)), change.car);
        }
    }
    doc.RefreshNenpiLists();
    doc.NotifyMemo(doc.view.mode);
}
