#include "page/MailPage.h"

#include "render/MailPage.h"

namespace page {
namespace {

constexpr int kLastRow = render::kMailRows - 1;

std::optional<CMailList::POSITION> FindSelectedEntry(CVemoraDoc& doc) {
    return render::FindMailEntry(doc.records, doc.view.mailRow, doc.view.mailPage);
}

// The selected row's fill while the view has the focus, then the page over it.
void DrawSelectedRow(CDC& dc, const CVemoraDoc& doc) {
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

std::optional<Hit> CMailPage::HitTest(const CVemoraDoc&, CPoint point) const {
    const auto hit = render::HitTestMail(point.x, point.y);
    if (!hit) return std::nullopt;
    return Hit{Entry::contact, hit->row};
}

void CMailPage::Select(CDC& dc, CVemoraDoc& doc, int row) const {
    render::UnmarkMailRow(dc, doc.view.mailRow);
    doc.view.mailRow = row;
    DrawSelectedRow(dc, doc);
    doc.NotifyMemo(Mode::mail);
}

Repaint CMailPage::Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt& prompt) const {
    if (direction != Direction::up && direction != Direction::down) return {};
    const int step = direction == Direction::up ? -1 : 1;
    const int row = doc.view.mailRow + step;
    if (row >= 0 && row <= kLastRow) {
        Select(dc, doc, row);
        return {};
    }
    const int page = doc.view.mailPage + step;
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
    return MemoSlot{doc.records.mailMemoList, doc.view.mailRow, doc.view.mailPage, kMailMemoKey3};
}

bool CMailPage::CanPaste(const Clipboard& clipboard) const { return !clipboard.contact.name.IsEmpty(); }

void CMailPage::CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const {
    const auto found = FindSelectedEntry(doc);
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
    if (found && !MayOverwrite(prompt)) return {};
    StoreEntry(doc, found, clipboard.contact);
    return Repaint::MailRowAndPage(doc.view.mailRow);
}

CMail CMailPage::StoreEntry(CVemoraDoc& doc, std::optional<CMailList::POSITION> found, const CMail& texts) {
    CMail entry = texts; // at the selected row of the page shown
    entry.row = doc.view.mailRow;
    entry.page = doc.view.mailPage;
    if (found)
        doc.records.SetMailEntry(*found, entry);
    else
        doc.records.AddMailEntry(entry);
    return entry;
}

} // namespace page
