// The fuel log: on each numbered page the graph and totals of its cars and
// the car's name in the head, with the memo of the page. Nothing on it is
// selected; the refuellings are edited in the fuel list pane beside it.
#pragma once

#include "page/NumberedPage.h"

namespace page {

class CFuelPage final : public CNumberedPage {
public:
    // The graph and the cars are all drawn with the page; no record is drawn
    // again on its own.
    void DrawRecords(CDC&, const CVemoraDoc&) const override {}
    // The page's car and fuel type, the totals box as the page shows it.
    std::vector<ShownItem> ShownItems(const CVemoraDoc& doc) const override;

    // The head opens the car's name and fuel type.
    std::optional<Hit> HitTest(const CVemoraDoc& doc, CPoint point) const override;
    int Selection(const CVemoraDoc&) const override { return 0; }
    void Select(CDC&, CVemoraDoc&, int) const override {}
    Repaint Move(CDC&, CVemoraDoc&, Direction, CPrompt&) const override { return {}; }
    Entry SelectedEntry() const override { return Entry::none; }

    int* PageNumber(CVemoraDoc& doc) const override { return &doc.view.s_nenpipage; }

    std::optional<MemoSlot> Memo(CVemoraDoc& doc) const override;

    // The page has no clipboard: a paste only repaints.
    bool CanPaste(const Clipboard&) const override { return true; }
    void CopySelected(CVemoraDoc&, Clipboard&) const override {}
    Repaint RemoveSelected(CVemoraDoc&) const override { return {}; }
    Repaint Paste(CVemoraDoc&, const Clipboard&, CPrompt&) const override { return Repaint::Page(); }

protected:
    int HeadBottom() const override { return 50; }
    void DrawBody(CDC& dc, const CVemoraDoc& doc) const override;
    // The fuel list pane and the graph follow the page.
    void AfterTurn(CVemoraDoc& doc) const override { doc.RefreshNenpiLists(); }
};

} // namespace page
