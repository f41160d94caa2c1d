#include "app/MemoView.h"

#include "ui/Cp932Validator.h"
#include "ui/QtText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

// Where the memo of a mode's selection lives and how it is stored.
struct MemoSlot {
    CTextList& list;
    CText& pending;
    void (CVemoraDoc::*add)();
    void (CVemoraDoc::*set)(CTextList::POSITION);
    int key1, key2, key3;
};

std::optional<MemoSlot> MemoSlotOf(CVemoraDoc& doc, int mode) {
    using D = CVemoraDoc;
    switch (mode) {
    case 0:
        return MemoSlot{doc.dayMemoList, doc.pendingDayMemo, &D::AddEdtText, &D::SetEdtText,
                        doc.calYear, doc.calMonth, doc.calDay};
    case 1:
        return MemoSlot{doc.mailMemoList, doc.pendingMailMemo, &D::AddEdtText1, &D::SetEdtText1,
                        doc.mailRow, doc.mailPage, kMailMemoKey3};
    case 2:
        return MemoSlot{doc.jikokuMemoList, doc.pendingJikokuMemo, &D::AddEdtText2, &D::SetEdtText2,
                        doc.jikokuSlot, doc.jikokuPage, kJikokuMemoKey3};
    case 3:
        return MemoSlot{doc.nenpiMemoList, doc.pendingNenpiMemo, &D::AddEdtText3, &D::SetEdtText3,
                        kNenpiMemoKey1, doc.s_nenpipage, kNenpiMemoKey3};
    default:
        return std::nullopt;
    }
}

} // namespace

CMemoView::CMemoView(CVemoraDoc& doc, QWidget* parent) : QPlainTextEdit(parent), m_doc(doc) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading) OnUpdate();
    });
    m_doc.AddView(*this);
}

CMemoView::~CMemoView() { m_doc.RemoveView(*this); }

void CMemoView::OnInitialUpdate() { LoadCurrentMemo(); }

void CMemoView::OnDocumentMessage(unsigned message, int value) {
    if (message == WM_DOC_MEMO) OnChangeDay(value);
}

void CMemoView::ClearMemo() { SetMemo(CString()); }

void CMemoView::LoadMemo(int key1, int key2, int key3) {
    const auto slot = MemoSlotOf(m_doc, m_doc.mode);
    if (!slot) return;
    // The first record with the key: the one that edits are written to.
    if (const auto pos = CVemoraDoc::FindMemo(slot->list, key1, key2, key3)) SetMemo(slot->list.GetAt(*pos).text);
}

void CMemoView::OnChangeDay(int memoMode) {
    if (memoMode < 0 || memoMode > 3) return;
    // Edits are always stored under the current mode's selection, so that is
    // the memo to show, whichever mode the sender named.
    LoadCurrentMemo();
}

void CMemoView::LoadCurrentMemo() {
    ClearMemo();
    if (const auto slot = MemoSlotOf(m_doc, m_doc.mode)) LoadMemo(slot->key1, slot->key2, slot->key3);
}

void CMemoView::SetMemo(const CString& stored) {
    m_memo = CMemoText(stored);
    ShowText(QString::fromStdU16String(m_memo.shown()));
}

void CMemoView::ShowText(const QString& text, int caret) {
    m_loading = true;
    setPlainText(text);
    m_loading = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(caret, 0, static_cast<int>(text.size())));
    setTextCursor(cursor);
}

void CMemoView::OnUpdate() {
    const auto slot = MemoSlotOf(m_doc, m_doc.mode);
    if (!slot) return;
    // An input method reports a change while it composes, before anything is
    // committed to the text; only a real change is stored.
    std::u16string edited = toPlainText().toStdU16String();
    if (edited == m_memo.shown()) return;
    if (!m_memo.Edit(edited)) {
        // A character that came in some other way than typing or pasting (a
        // control character from the context menu) is taken out again before
        // the memo is stored.
        RemoveUnmappable();
        edited = toPlainText().toStdU16String();
        if (!m_memo.Edit(edited)) return;
    }
    // Bytes kept beside new ones can read as another character (a lead byte
    // that now has its trail byte): the pane shows what is stored.
    if (m_memo.shown() != edited) ShowText(QString::fromStdU16String(m_memo.shown()), textCursor().position());

    CText& pending = slot->pending;
    pending.caretLine = textCursor().blockNumber();
    pending.lineCount = document()->blockCount();
    pending.key1 = slot->key1;
    pending.key2 = slot->key2;
    pending.key3 = slot->key3;
    pending.text = m_memo.stored();
    if (const auto pos = CVemoraDoc::FindMemo(slot->list, slot->key1, slot->key2, slot->key3))
        (m_doc.*slot->set)(*pos);
    else
        (m_doc.*slot->add)();
}

void CMemoView::RemoveUnmappable() {
    const int caret = textCursor().position();
    QString kept;
    int caretInKept = 0;
    int position = 0; // in UTF-16 units, like the caret
    std::optional<char32_t> removed;
    for (const char32_t c : toPlainText().toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (ui::ToCString(one)) {
            kept += one;
            if (position < caret) caretInKept += one.size();
        } else if (!removed) {
            removed = c;
        }
        position += one.size();
    }
    ShowText(kept, caretInKept);
    if (removed) m_doc.prompt().MessageBox(ui::UnmappableMessage(*removed).toStdString(), CPrompt::ok);
}

bool CMemoView::AcceptInput(const QString& text) {
    char32_t unmappable = 0;
    if (text.isEmpty() || ui::ToCString(text, &unmappable)) return true;
    m_doc.prompt().MessageBox(ui::UnmappableMessage(unmappable).toStdString(), CPrompt::ok);
    return false;
}

void CMemoView::keyPressEvent(QKeyEvent* event) {
    if (!AcceptInput(event->text())) {
        event->accept();
        return;
    }
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && event->modifiers().testFlag(Qt::ShiftModifier)) {
        // Shift+Enter would insert a line separator inside the line; the memo
        // knows only plain line breaks.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        QPlainTextEdit::keyPressEvent(&plain);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CMemoView::inputMethodEvent(QInputMethodEvent* event) {
    if (AcceptInput(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
}

void CMemoView::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && !AcceptInput(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}
