// The timetables: one train timetable on each numbered page, its hours 5 to
// 26 in two columns, the selected hour, its line and its memo.
#pragma once

#include "page/NumberedPage.h"

namespace page {

class CTimetablePage final : public CNumberedPage {
public:
    void DrawRecords(CDC& dc, const CVemoraDoc& doc) const override;
    // The station, direction and day type, then each hour: "5時" and its line.
    std::vector<ShownItem> ShownItems(const CVemoraDoc& doc) const override;

    // The head opens the station and direction; an hour's row selects it.
    std::optional<Hit> HitTest(const CVemoraDoc& doc, CPoint point) const override;
    int Selection(const CVemoraDoc& doc) const override { return doc.view.jikokuSlot; }
    void Select(CDC& dc, CVemoraDoc& doc, int slot) const override;
    // Up and down within a column, left and right between the columns.
    Repaint Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt&) const override;
    Entry SelectedEntry() const override { return Entry::hourLine; }

    int* PageNumber(CVemoraDoc& doc) const override { return &doc.view.jikokuPage; }

    std::optional<MemoSlot> Memo(CVemoraDoc& doc) const override;

    bool CanPaste(const Clipboard& clipboard) const override;
    void CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const override;
    Repaint RemoveSelected(CVemoraDoc& doc) const override;
    Repaint Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const override;

    // The selected hour's line stored: into the found timetable, or a new one
    // with nothing else in it.
    static void StoreHourLine(CVemoraDoc& doc, std::optional<CJikokuList::POSITION> found, const CString& line);
    // A timetable of the page shown with nothing but the fields the dialogs
    // give: the caller fills those, every other hour line and the trailing
    // text stay empty.
    static CJikoku EmptyTimetable(const CVemoraDoc& doc);

protected:
    int HeadBottom() const override { return 50; }
    void DrawBody(CDC& dc, const CVemoraDoc& doc) const override;
};

} // namespace page
