/*
 * Draws the address rows and finds the row under a point, with the strip from MailRowRect as the
 * common base for fills, texts, cursor and hit test. A change to that strip therefore moves all of
 * them together, while the column lines and text columns have their own fixed x values.
 */
#include "render/MailPage.h"

#include "render/PageFrame.h"
#include "render/Primitives.h"

namespace render {
namespace {

bool IsRow(int row) { return row >= 0 && row < kMailRows; }

int RowTop(int row) { return MailRowRect(row).top; }

void FillRow(CDC& dc, int row, COLORREF color) {
    if (!IsRow(row)) return;
    const CRect strip = MailRowRect(row);
    // The strip runs across the column lines and includes the row's top line, so lines and texts
    // drawn there earlier are covered and have to be drawn again after a fill.
    FillBox(dc, strip.left, strip.top, strip.right, strip.bottom, color);
}

void DrawColumnHeads(CDC& dc) {
    static const CString kName = SystemText("名　前");
    static const CString kEmail = SystemText("e - mail");
    static const CString kPhone = SystemText("電　話");
    static const CString kOther = SystemText("その他");
    DrawHeadMincho(dc, 70, 35, kName);
    DrawHeadMincho(dc, 215, 35, kEmail);
    DrawHeadMincho(dc, 360, 35, kPhone);
    DrawHeadMincho(dc, 490, 35, kOther);
}

} // namespace

CRect MailRowRect(int row) { return CRect{20, 45 + 25 * row, 580, 70 + 25 * row}; }

void DrawMailPage(CDC& dc, const CVemoraDoc& doc) {
    DrawOuterFrame(dc);
    DrawLine(dc, 20, 345, 580, 345, kBlack, 1);
    for (int x : {120, 300, 420}) DrawLine(dc, x, 25, x, 345, kBlack, 1);
    for (int row = 0; row < kMailRows; ++row) DrawLine(dc, 20, RowTop(row), 580, RowTop(row), kBlack, 1);
    DrawColumnHeads(dc);
    DrawPageLabel(dc, doc.view.mailPage);
}

void DrawMailEntry(CDC& dc, const CVemoraDoc& doc, const CMail& entry) {
    if (entry.page != doc.view.mailPage || !IsRow(entry.row)) return;
    // The green text background needs both the selected row and a focused view, so that it matches
    // a green row fill.
    const int style = entry.row == doc.view.mailRow && doc.view.IsViewFocused() ? 2 : 1;
    const std::array<CPoint, 4> at = GetMailCellPos(entry.row);
    DrawStyledText(dc, at[0].x, at[0].y, entry.name, style);
    DrawStyledText(dc, at[1].x, at[1].y, entry.email, style);
    DrawStyledText(dc, at[2].x, at[2].y, entry.phone, style);
    DrawStyledText(dc, at[3].x, at[3].y, entry.other, style);
}

void DrawMailCursor(CDC& dc, const CVemoraDoc& doc) {
    if (!IsRow(doc.view.mailRow)) return;
    const int top = RowTop(doc.view.mailRow);
    // Neither an entry nor the focus is needed, so an empty selected row is framed too. For row 3
    // the frame is (22, 122)-(119, 144), just inside the grid lines of the name cell.
    FrameBox(dc, 22, top + 2, 119, top + 24);
}

// Row 3 starts at y = 120, so its texts start at y = 127. The row is not checked here;
// DrawMailEntry does that before it calls.
std::array<CPoint, 4> GetMailCellPos(int row) {
    const int y = RowTop(row) + 7;
    return {CPoint{24, y}, CPoint{122, y}, CPoint{302, y}, CPoint{422, y}};
}

void MarkMailRow(CDC& dc, int row) { FillRow(dc, row, kSelectionGreen); }

void UnmarkMailRow(CDC& dc, int row) { FillRow(dc, row, kPageGrey); }

std::optional<MailHit> HitTestMail(int x, int y) {
    if (x < 20 || x > 580) return std::nullopt;
    for (int row = 0; row < kMailRows; ++row) {
        const CRect strip = MailRowRect(row);
        if (strip.top < y && y < strip.bottom) return MailHit{row, {strip.left, strip.top}};
    }
    return std::nullopt;
}

std::optional<CMailList::POSITION> FindMailEntry(CDocumentRecords& records, int row, int page) {
    return records.mailEntryList.FindFirst(row, page);
}

} // namespace render
