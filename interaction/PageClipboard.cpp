// The Edit commands on the page: the selected day title, mail entry or hour
// line is cut, copied, pasted or deleted through the editor's clipboard, each
// mode's page reading and filling its own item of it. The clipboard never
// leaves the program; the fuel page has no item in it.
#include "interaction/PageEditor.h"

void CPageEditor::OnEditCopy() { Page().CopySelected(m_doc, m_clipboard); }

void CPageEditor::OnEditCut() {
    Page().CopySelected(m_doc, m_clipboard);
    page::Repaint repaint = Page().RemoveSelected(m_doc);
    repaint.page = true; // also when nothing was there to cut
    RepaintView(repaint);
}

void CPageEditor::OnEditDelete() {
    // No question: what was deleted is gone, as the menu says.
    RepaintView(Page().RemoveSelected(m_doc));
}

void CPageEditor::OnEditPaste() { RepaintView(Page().Paste(m_doc, m_clipboard, m_prompt)); }

bool CPageEditor::CanPaste() const { return Page().CanPaste(m_clipboard); }
