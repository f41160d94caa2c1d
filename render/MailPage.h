// The mail/phone page: twelve rows of name, e-mail, phone and other on a
// numbered page, the selected row's fill and the frame around its name cell,
// and the mapping of a page point to its row.
//
// Row r = 0..11 spans 45 + 25r .. 70 + 25r; the columns are name 20..120,
// e-mail 120..300, phone 300..420, other 420..580.
#pragma once

#include "model/VemoraDoc.h"
#include "platform/CDC.h"

#include <array>
#include <optional>

namespace render {

inline constexpr int kMailRows = 12;

// A row under a point and the row's top-left corner.
struct MailHit {
    int row = 0;
    CPoint topLeft;
    friend bool operator==(const MailHit&, const MailHit&) = default;
};

// The strip of a row, (20, 45 + 25 row)-(580, 70 + 25 row).
CRect MailRowRect(int row);

// Frame, grid, column heads and the label of mailPage.
void DrawMailPage(CDC& dc, const CVemoraDoc& doc);
// The four texts of an entry of mailPage at its row; other pages draw nothing.
void DrawMailEntry(CDC& dc, const CVemoraDoc& doc, const CMail& entry);
// The frame around the name cell of mailRow.
void DrawMailCursor(CDC& dc, const CVemoraDoc& doc);

// Text points of the row's name, e-mail, phone and other cells.
std::array<CPoint, 4> GetMailCellPos(int row);

// Fills the row with selection green / page grey; rows outside 0..11 draw nothing.
void MarkMailRow(CDC& dc, int row);
void UnmarkMailRow(CDC& dc, int row);

// The row strictly between two row lines, for 20 <= x <= 580.
std::optional<MailHit> HitTestMail(int x, int y);

// The first entry at that row of that page.
std::optional<CMailList::POSITION> FindMailEntry(CDocumentRecords& records, int row, int page);

} // namespace render
