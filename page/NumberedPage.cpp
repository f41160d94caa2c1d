#include "page/NumberedPage.h"

#include "render/PageFrame.h"

namespace page {

Repaint CNumberedPage::Turn(CDC& dc, CVemoraDoc& doc, PageStep step, CPrompt& prompt) const {
    int& page = *PageNumber(doc);
    if (step == forward && page >= kLastPage)
        prompt.MessageBox("これ以上のデータは作成できません。", CPrompt::ok);
    else if (step == back && page <= kFirstPage)
        prompt.MessageBox("最初のページです。", CPrompt::ok);
    else
        page = step == forward ? page + 1 : step == back ? page - 1 : kFirstPage;
    doc.NotifyMemo(doc.view.mode);
    // The label lies above the part of the page that a page repaint covers.
    render::DrawPageLabel(dc, page);
    AfterTurn(doc);
    return Repaint::Page();
}

} // namespace page
