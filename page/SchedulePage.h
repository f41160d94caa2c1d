// The schedule: a month of days, the selected day, its title and its memo.
#pragma once

#include "page/ModePage.h"

namespace page {

class CSchedulePage final : public CModePage {
public:
    void DrawRecords(CDC& dc, const CVemoraDoc& doc) const override;
    // The month's title, then each day: "12月24日 木曜日", its holiday and its title.
    std::vector<ShownItem> ShownItems(const CVemoraDoc& doc) const override;

    std::optional<Hit> HitTest(const CVemoraDoc& doc, CPoint point) const override;
    int Selection(const CVemoraDoc& doc) const override { return doc.view.calDay; }
    void Select(CDC& dc, CVemoraDoc& doc, int day) const override;
    Repaint Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt&) const override;
    Entry SelectedEntry() const override { return Entry::dayTitle; }

    Repaint Turn(CDC& dc, CVemoraDoc& doc, PageStep step, CPrompt&) const override;
    int* PageNumber(CVemoraDoc&) const override { return nullptr; }

    std::optional<MemoSlot> Memo(CVemoraDoc& doc) const override;

    bool CanPaste(const Clipboard& clipboard) const override;
    void CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const override;
    Repaint RemoveSelected(CVemoraDoc& doc) const override;
    Repaint Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const override;

    // The selected day's title stored: the found record overwritten, or a
    // new one added.
    static void StoreTitle(CVemoraDoc& doc, std::optional<CTextList::POSITION> found, const CString& title);
    // The selected day marked and its page drawn again, as a change of the
    // selected day leaves it.
    static void DrawSelection(CDC& dc, const CVemoraDoc& doc);

protected:
    int HeadBottom() const override { return 45; }
    void DrawBody(CDC& dc, const CVemoraDoc& doc) const override;
};

} // namespace page
