/*
 * Shows the address book page and edits the contact at its selected row. view.mailRow and
 * view.mailPage are the shared state: drawing, the memo, copy, remove and paste all find their
 * target through them, so they must be up to date before any of these runs. Select draws the
 * change itself, while turning a page, removing and pasting return a Repaint for the caller to
 * carry out. No undo step is opened here; the caller must hold one around an edit, or the undo
 * history is forgotten.
 */
#include "page/MailPage.h"

#include "render/MailPage.h"

#include <array>
#include <string>
#include <vector>

namespace page {
namespace {

// Rows count from 0, so twelve rows end at 11.
constexpr int kLastRow = render::kMailRows - 1;

// Gives nothing when the selected row is empty, which the callers take as nothing to copy or
// remove, or as room for a new entry.
std::optional<CMailList::POSITION> FindSelectedEntry(CVemoraDoc& doc) {
    return render::FindMailEntry(doc.records, doc.view.mailRow, doc.view.mailPage);
}

// The selected row's fill while the view has the focus, then the page over it.
void DrawSelectedRow(CDC& dc, const CVemoraDoc& doc) {
    // The fill goes first, or it would cover the page drawn over it.
    if (doc.view.IsViewFocused()) render::MarkMailRow(dc, doc.view.mailRow);
    render::DrawMailPage(dc, doc);
}

} // namespace

void CMailPage::DrawBody(CDC& dc, const CVemoraDoc& doc) const {
    DrawSelectedRow(dc, doc);
    DrawRecords(dc, doc);
}

void CMailPage::DrawRecords(CDC& dc, const CVemoraDoc& doc) const {
    doc.records.mailEntryList.ForEachOnPage(doc.view.mailPage,
                                            [&](const CMail& entry) { render::DrawMailEntry(dc, doc, entry); });
    render::DrawMailCursor(dc, doc);
}

std::vector<ShownItem> CMailPage::ShownItems(const CVemoraDoc& doc) const {
    // The entry a row shows is the last of its entries in list order.
    std::array<const CMail*, render::kMailRows> rows{};
    doc.records.mailEntryList.ForEachOnPage(doc.view.mailPage, [&](const CMail& entry) {
        // The row comes from the record and serves as an array index, so one outside the page is
        // passed over.
        if (entry.row >= 0 && entry.row < render::kMailRows) rows[static_cast<std::size_t>(entry.row)] = &entry;
    });
    std::vector<ShownItem> items;
    items.push_back({CRect{500, 0, 580, 25}, std::to_string(doc.view.mailPage) + "ページ", std::nullopt});
    for (int row = 0; row < render::kMailRows; ++row) {
        const std::string number = std::to_string(row + 1) + "行目";
        const CMail* entry = rows[static_cast<std::size_t>(row)];
        std::string text = entry ? JoinParts({number, entry->name.ToUtf8(), entry->email.ToUtf8(),
                                              entry->phone.ToUtf8(), entry->other.ToUtf8()})
                                 : std::string();
        // JoinParts leaves out empty texts, so an entry with four empty ones comes out as the
        // number alone and reads as free, like a row without an entry: "1行目 空き".
        if (text == number || text.empty()) text = JoinParts({number, "空き"});
        items.push_back({render::MailRowRect(row), std::move(text), row});
    }
    return items;
}

std::optional<Hit> CMailPage::HitTest(const CVemoraDoc&, CPoint point) const {
    const auto hit = render::HitTestMail(point.x, point.y);
    if (!hit) return std::nullopt;
    return Hit{Entry::contact, hit->row};
}

void CMailPage::Select(CDC& dc, CVemoraDoc& doc, int row) const {
    // The old row has to be unmarked before mailRow changes, and the memo is notified after it,
    // because its key is the new row. The row is not checked here; Move passes only rows 0 to
    // kLastRow.
    render::UnmarkMailRow(dc, doc.view.mailRow);
    doc.view.mailRow = row;
    DrawSelectedRow(dc, doc);
    doc.NotifyMemo(Mode::mail);
}

Repaint CMailPage::Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt& prompt) const {
    if (direction != Direction::up && direction != Direction::down) return {};
    const int step = direction == Direction::up ? -1 : 1;
    const int row = doc.view.mailRow + step;
    // From row 11, down gives 12, which is off the page, so the next page opens at row 0; up from
    // row 0 of page 3 opens page 2 at row 11.
    if (row >= 0 && row <= kLastRow) {
        Select(dc, doc, row);
        return {};
    }
    const int page = doc.view.mailPage + step;
    // Leaves before either field is written, so the selection stays where it was at both ends of
    // the book.
    if (page < kFirstPage || page > kLastPage) {
        const char* text = step < 0 ? "最初のデータです。" : "最後のデータです。";
        prompt.MessageBox(text, CPrompt::ok);
        return {};
    }
    doc.view.mailPage = page;
    doc.view.mailRow = step < 0 ? kLastRow : 0;
    doc.NotifyMemo(Mode::mail);
    return Repaint::View();
}

std::optional<MemoSlot> CMailPage::Memo(CVemoraDoc& doc) const {
    // Keyed by row and page rather than by the entry, so an empty row can have a memo too.
    return MemoSlot{doc.records.mailMemoList, doc.view.mailRow, doc.view.mailPage, kMailMemoKey3};
}

// The name alone decides: a copied contact without one cannot be pasted, even if its other texts
// are filled.
bool CMailPage::CanPaste(const Clipboard& clipboard) const { return !clipboard.contact.name.IsEmpty(); }

void CMailPage::CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const {
    const auto found = FindSelectedEntry(doc);
    // Copying an empty row keeps what the clipboard held before.
    if (!found) return;
    const CMail& entry = doc.records.mailEntryList.GetAt(*found);
    clipboard.contact.name = entry.name;
    clipboard.contact.email = entry.email;
    clipboard.contact.phone = entry.phone;
    clipboard.contact.other = entry.other;
}

Repaint CMailPage::RemoveSelected(CVemoraDoc& doc) const {
    // The entry's memo stays with its row.
    const auto found = FindSelectedEntry(doc);
    if (!found) return {};
    return Repaint::MailRow(doc.records.RemoveMailEntry(*found));
}

Repaint CMailPage::Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const {
    if (!CanPaste(clipboard)) return {};
    const auto found = FindSelectedEntry(doc);
    // Asks only when the row is taken; a refusal returns before anything is stored.
    if (found && !MayOverwrite(prompt)) return {};
    StoreEntry(doc, found, clipboard.contact);
    return Repaint::MailRowAndPage(doc.view.mailRow);
}

CMail CMailPage::StoreEntry(CVemoraDoc& doc, std::optional<CMailList::POSITION> found, const CMail& texts) {
    CMail entry = texts; // at the selected row of the page shown
    // Replaces whatever row and page came with texts, so a contact copied from row 2 of page 1
    // lands where the selection is now.
    entry.row = doc.view.mailRow;
    entry.page = doc.view.mailPage;
    // The position must come from a lookup of this same row and page, with no change to the list
    // in between.
    if (found)
        doc.records.SetMailEntry(*found, entry);
    else
        doc.records.AddMailEntry(entry);
    return entry;
}

} // namespace page
