// The Edit commands on the page: the selected day title, mail entry or hour
// line is cut, copied, pasted or deleted through the document's clipboard of
// its mode. These clipboards never leave the program; the fuel page has none.
#include "interaction/PageEditor.h"

#include "render/CalendarPage.h"
#include "render/JikokuPage.h"
#include "render/MailPage.h"

void CPageEditor::OnEditCopy() { CopySelected(); }

void CPageEditor::OnEditCut() {
    CopySelected();
    const std::optional<int> removed = RemoveSelected();
    if (removed && m_doc.mode == 1) m_host.InvalidatePage(*removed);
    m_host.InvalidatePage(0);
}

void CPageEditor::OnEditDelete() {
    // No question: what was deleted is gone, as the menu says.
    if (const std::optional<int> removed = RemoveSelected()) m_host.InvalidatePage(*removed);
}

void CPageEditor::OnEditPaste() {
    switch (m_doc.mode) {
    case 0: {
        if (!CanPaste()) return;
        const auto found = render::FindDayTitle(m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay);
        if (found && !MayOverwrite()) return;
        StoreDayTitle(found, m_doc.clipDayTitle.text);
        break;
    }
    case 1: {
        if (!CanPaste()) return;
        const auto found = render::FindMailEntry(m_doc, m_doc.mailRow, m_doc.mailPage);
        if (found && !MayOverwrite()) return;
        const CMail& clip = m_doc.clipMail;
        StoreMailEntry(found, {clip.name, clip.email, clip.phone, clip.other});
        m_host.InvalidatePage(m_doc.mailRow);
        break;
    }
    case 2: {
        if (!CanPaste()) return;
        const auto found = render::FindJikoku(m_doc, m_doc.jikokuPage);
        const bool filled = found && !m_doc.jikokuList.GetAt(*found).lines[m_doc.jikokuSlot].IsEmpty();
        if (filled && !MayOverwrite()) return;
        StoreHourLine(found, m_doc.clipHourLine.lines[0]);
        break;
    }
    default: break; // the fuel page stores nothing
    }
    m_host.InvalidatePage(0);
}

bool CPageEditor::CanPaste() const {
    switch (m_doc.mode) {
    case 0: return !m_doc.clipDayTitle.text.IsEmpty();
    case 1: return !m_doc.clipMail.name.IsEmpty();
    case 2: return !m_doc.clipHourLine.lines[0].IsEmpty();
    case 3: return true; // a paste that only repaints
    default: return false;
    }
}

void CPageEditor::CopySelected() {
    switch (m_doc.mode) {
    case 0:
        if (const auto found = render::FindDayTitle(m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay))
            m_doc.clipDayTitle.text = m_doc.dayTitleList.GetAt(*found).text;
        break;
    case 1:
        if (const auto found = render::FindMailEntry(m_doc, m_doc.mailRow, m_doc.mailPage)) {
            const CMail& entry = m_doc.mailEntryList.GetAt(*found);
            m_doc.clipMail.name = entry.name;
            m_doc.clipMail.email = entry.email;
            m_doc.clipMail.phone = entry.phone;
            m_doc.clipMail.other = entry.other;
        }
        break;
    case 2:
        // An empty hour line is copied too, which leaves nothing to paste.
        if (const auto found = render::FindJikoku(m_doc, m_doc.jikokuPage))
            m_doc.clipHourLine.lines[0] = m_doc.jikokuList.GetAt(*found).lines[m_doc.jikokuSlot];
        break;
    default: break;
    }
}

std::optional<int> CPageEditor::RemoveSelected() {
    switch (m_doc.mode) {
    case 0:
        if (const auto found = render::FindDayTitle(m_doc, m_doc.calYear, m_doc.calMonth, m_doc.calDay)) {
            m_doc.RemoveDayTitle(*found);
            return 0;
        }
        break;
    case 1:
        // The entry's memo stays with its row.
        if (const auto found = render::FindMailEntry(m_doc, m_doc.mailRow, m_doc.mailPage))
            return m_doc.RemoveMailEntry(*found);
        break;
    case 2:
        // The timetable stays, with its station and its other hours.
        if (const auto found = render::FindJikoku(m_doc, m_doc.jikokuPage)) {
            m_doc.ClearJikokuLine(m_doc.jikokuSlot, *found);
            return 0;
        }
        break;
    default: break;
    }
    return std::nullopt;
}

bool CPageEditor::MayOverwrite() const {
    return m_doc.prompt().MessageBox("現在のﾃﾞｰﾀに上書きしますか？", CPrompt::okCancel) == CPrompt::answerOk;
}
