// The Edit commands on the page: the selected day title, mail entry or hour
// line is cut, copied, pasted or deleted through the editor's clipboard, each
// mode's page reading and filling its own item of it. The clipboard never
// leaves the program; the fuel page has no item in it. Undo and redo take the
// document's steps back and forth.
#include "interaction/PageEditor.h"

void CPageEditor::OnEditCopy() { Page().CopySelected(m_doc, m_clipboard); }

void CPageEditor::OnEditCut() {
    Page().CopySelected(m_doc, m_clipboard);
    CUndoStack::Step step(m_doc.undo, "切り取り", m_doc.view);
    page::Repaint repaint = Page().RemoveSelected(m_doc);
    repaint.page = true; // also when nothing was there to cut
    RepaintView(repaint);
}

void CPageEditor::OnEditDelete() {
    // No question: what was deleted can be had back by 元に戻す.
    CUndoStack::Step step(m_doc.undo, "削除", m_doc.view);
    RepaintView(Page().RemoveSelected(m_doc));
}

void CPageEditor::OnEditPaste() {
    CUndoStack::Step step(m_doc.undo, "貼り付け", m_doc.view);
    RepaintView(Page().Paste(m_doc, m_clipboard, m_prompt));
}

bool CPageEditor::CanPaste() const { return Page().CanPaste(m_clipboard); }

void CPageEditor::OnEditUndo() {
    if (const auto mode = m_doc.Undo()) SwitchMode(*mode);
}

void CPageEditor::OnEditRedo() {
    if (const auto mode = m_doc.Redo()) SwitchMode(*mode);
}
