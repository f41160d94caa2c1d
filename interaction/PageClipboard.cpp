// The Edit commands on the page: the selected day title, mail entry or hour
// line is cut, copied, pasted or deleted through the document's clipboard of
// its mode, which the mode's page keeps. These clipboards never leave the
// program; the fuel page has none.
#include "interaction/PageEditor.h"

void CPageEditor::OnEditCopy() { Page().CopySelected(m_doc); }

void CPageEditor::OnEditCut() {
    Page().CopySelected(m_doc);
    page::Repaint repaint = Page().RemoveSelected(m_doc);
    repaint.page = true; // also when nothing was there to cut
    RepaintView(repaint);
}

void CPageEditor::OnEditDelete() {
    // No question: what was deleted is gone, as the menu says.
    RepaintView(Page().RemoveSelected(m_doc));
}

void CPageEditor::OnEditPaste() { RepaintView(Page().Paste(m_doc)); }

bool CPageEditor::CanPaste() const { return Page().CanPaste(m_doc); }
