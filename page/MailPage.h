// The address book: twelve rows of contacts on each numbered page, the
// selected row, its entry and its memo.
#pragma once

#include "page/NumberedPage.h"

namespace page {

class CMailPage final : public CNumberedPage {
public:
    void DrawRecords(CDC& dc, const CVemoraDoc& doc) const override;
    // The page number, then each row: "1行目", the contact's four texts or "空き".
    std::vector<ShownItem> ShownItems(const CVemoraDoc& doc) const override;

    std::optional<Hit> HitTest(const CVemoraDoc& doc, CPoint point) const override;
    int Selection(const CVemoraDoc& doc) const override { return doc.view.mailRow; }
    void Select(CDC& dc, CVemoraDoc& doc, int row) const override;
    // Up and down move by a row, and across the ends of a page to the next or
    // the one before, and past the first or last page only say so; left and
    // right do nothing.
    Repaint Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt& prompt) const override;
    Entry SelectedEntry() const override { return Entry::contact; }

    int* PageNumber(CVemoraDoc& doc) const override { return &doc.view.mailPage; }

    std::optional<MemoSlot> Memo(CVemoraDoc& doc) const override;

    bool CanPaste(const Clipboard& clipboard) const override;
    void CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const override;
    Repaint RemoveSelected(CVemoraDoc& doc) const override;
    Repaint Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const override;

    // The four texts of a contact (name, e-mail, phone, other) stored at the
    // selected row: the found record overwritten, or a new one added. Returns
    // the entry as stored.
    static CMail StoreEntry(CVemoraDoc& doc, std::optional<CMailList::POSITION> found, const CMail& texts);

protected:
    int HeadBottom() const override { return 45; }
    void DrawBody(CDC& dc, const CVemoraDoc& doc) const override;
};

} // namespace page
