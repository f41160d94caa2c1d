#include "page/ModePage.h"

#include "page/FuelPage.h"
#include "page/MailPage.h"
#include "page/SchedulePage.h"
#include "page/TimetablePage.h"
#include "render/Primitives.h"

#include <string>
#include <utility>

namespace page {
namespace {

// The page of a mode number that names no page (a profile can hold any
// number): it draws nothing, selects nothing and keeps no memo.
class CNoPage final : public CModePage {
public:
    void Draw(CDC&, const CVemoraDoc&) const override {}
    void DrawRecords(CDC&, const CVemoraDoc&) const override {}
    std::vector<ShownItem> ShownItems(const CVemoraDoc&) const override { return {}; }
    std::optional<Hit> HitTest(const CVemoraDoc&, CPoint) const override { return std::nullopt; }
    int Selection(const CVemoraDoc&) const override { return 0; }
    void Select(CDC&, CVemoraDoc&, int) const override {}
    Repaint Move(CDC&, CVemoraDoc&, Direction, CPrompt&) const override { return {}; }
    Entry SelectedEntry() const override { return Entry::none; }
    Repaint Turn(CDC&, CVemoraDoc&, PageStep, CPrompt&) const override { return {}; }
    int* PageNumber(CVemoraDoc&) const override { return nullptr; }
    std::optional<MemoSlot> Memo(CVemoraDoc&) const override { return std::nullopt; }
    bool CanPaste(const Clipboard&) const override { return false; }
    void CopySelected(CVemoraDoc&, Clipboard&) const override {}
    Repaint RemoveSelected(CVemoraDoc&) const override { return {}; }
    // A paste command that reaches it still repaints the page.
    Repaint Paste(CVemoraDoc&, const Clipboard&, CPrompt&) const override { return Repaint::Page(); }

protected:
    int HeadBottom() const override { return 0; }
    void DrawBody(CDC&, const CVemoraDoc&) const override {}
};

} // namespace

void CModePage::Draw(CDC& dc, const CVemoraDoc& doc) const {
    // The head band (head blue) from y = 25 to its bottom, then the body (page grey).
    render::FillBox(dc, 20, 25, 580, HeadBottom(), render::kHeadBlue);
    render::FillBox(dc, 20, HeadBottom(), 580, 365, render::kPageGrey);
    DrawBody(dc, doc);
}

void MemoSlot::Store(CVemoraDoc& doc, CText memo) const {
    // The keystrokes in one memo are one step, from the first to the last.
    // The keys tell the memo lists apart too: a day's key3 is its day, the
    // other lists' key3 are kMailMemoKey3, kJikokuMemoKey3 and kNenpiMemoKey3.
    const std::string mergeKey =
        "memo " + std::to_string(key1) + ' ' + std::to_string(key2) + ' ' + std::to_string(key3);
    CUndoStack::Step step(doc.undo, "ﾒﾓの入力", doc.view, mergeKey);
    memo.key1 = key1;
    memo.key2 = key2;
    memo.key3 = key3;
    if (const auto pos = CDocumentRecords::FindMemo(list, key1, key2, key3))
        doc.records.SetEdtText(list, *pos, std::move(memo));
    else
        doc.records.AddEdtText(list, std::move(memo));
}

std::string JoinParts(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += part;
    }
    return joined;
}

bool CModePage::MayOverwrite(CPrompt& prompt) {
    return prompt.MessageBox("現在のﾃﾞｰﾀに上書きしますか？", CPrompt::okCancel) == CPrompt::answerOk;
}

const CModePage& PageFor(Mode mode) {
    static const CSchedulePage schedule;
    static const CMailPage mail;
    static const CTimetablePage timetable;
    static const CFuelPage fuel;
    static const CNoPage none;
    switch (mode) {
    case Mode::schedule: return schedule;
    case Mode::mail: return mail;
    case Mode::timetable: return timetable;
    case Mode::fuel: return fuel;
    }
    return none;
}

} // namespace page
