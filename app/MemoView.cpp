#include "app/MemoView.h"

#include "page/ModePage.h"
#include "widgets/Cp932Validator.h"
#include "widgets/QtText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kCharactersReadSingly = 64;
// A line longer than this is wrapped at any character: looking for a word
// boundary costs each wrapped row a scan of the rest of its line, which for a
// line of a megabyte without spaces means minutes.
constexpr int kLongLine = 4096;

bool HasLongLine(const QString& text) {
    qsizetype start = 0;
    while (start + kLongLine < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0 || end - start > kLongLine) return true;
        start = end + 1;
    }
    return false;
}

// Where the memo of the current mode's selection lives; nothing in a mode
// that keeps none.
std::optional<page::MemoSlot> CurrentMemoSlot(CVemoraDoc& doc) { return page::PageFor(doc.view.mode).Memo(doc); }

} // namespace

CMemoView::CMemoView(CVemoraDoc& doc, QWidget* parent) : QPlainTextEdit(parent), m_doc(doc) {
    setAccessibleName(QStringLiteral("ﾒﾓ"));
    connect(document(), &QTextDocument::contentsChange, this, &CMemoView::OnContentsChange);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading) OnUpdate();
    });
    m_doc.AddObserver(*this);
}

CMemoView::~CMemoView() { m_doc.RemoveObserver(*this); }

void CMemoView::OnInitialUpdate() { LoadCurrentMemo(); }

void CMemoView::OnMemoToShow(Mode mode) {
    if (!IsModeNumber(ModeNumber(mode))) return;
    // Edits are always stored under the current mode's selection, so that is
    // the memo to show, whichever mode the sender named.
    LoadCurrentMemo();
}

void CMemoView::ClearMemo() { SetMemo(CString()); }

void CMemoView::LoadMemo(int key1, int key2, int key3) {
    const auto slot = CurrentMemoSlot(m_doc);
    if (!slot) return;
    // The first record with the key: the one that edits are written to.
    if (const auto pos = CDocumentRecords::FindMemo(slot->list, key1, key2, key3)) SetMemo(slot->list.GetAt(*pos).text);
}

void CMemoView::LoadCurrentMemo() {
    ClearMemo();
    if (const auto slot = CurrentMemoSlot(m_doc)) LoadMemo(slot->key1, slot->key2, slot->key3);
}

void CMemoView::SetMemo(const CString& stored) {
    m_memo = CMemoText(stored);
    ShowText(QString::fromStdU16String(m_memo.shown()));
}

void CMemoView::ShowText(const QString& text, int caret) {
    // Set before the text goes in, so that it is laid out once.
    setWordWrapMode(HasLongLine(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_loading = true;
    setPlainText(text);
    m_loading = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(caret, 0, static_cast<int>(text.size())));
    setTextCursor(cursor);
}

void CMemoView::OnContentsChange(int position, int removed, int added) {
    if (m_loading) return;
    // Two changes in one report are taken as a change of everything; the
    // memo then finds what changed itself.
    m_change = m_change ? TextChange{0, static_cast<int>(m_memo.shownSize()), document()->characterCount() - 1}
                        : TextChange{position, removed, added};
}

// The text is read, stored or put right only once the document has finished
// the edit and told everybody about it.
void CMemoView::OnUpdate() {
    const auto change = std::exchange(m_change, std::nullopt);
    // An input method reports a change while it composes, before anything is
    // committed to the text; only a real change is stored.
    if (!change || !CurrentMemoSlot(m_doc)) return;
    // A line that grew long by typing or pasting wraps as a loaded one does.
    if (textCursor().block().length() > kLongLine) setWordWrapMode(QTextOption::WrapAnywhere);
    if (TakeChange(FittedChange(*change))) Store();
}

CMemoView::TextChange CMemoView::FittedChange(TextChange change) const {
    const auto before = static_cast<int>(m_memo.shownSize());
    const int after = document()->characterCount() - 1; // without the closing block separator
    // The document counts its closing block separator on both sides of a
    // change that reaches it.
    const int past = change.position + change.removed - before;
    if (past > 0) change.removed -= past, change.added -= past;
    if (change.position < 0 || change.removed < 0 || change.added < 0 ||
        before - change.removed + change.added != after)
        return {0, before, after};
    return change;
}

bool CMemoView::TakeChange(const TextChange& change) {
    const QString inserted = ShownText(change.position, change.added);
    auto outcome = m_memo.Replace(change.position, change.removed, inserted.toStdU16String());
    using Result = CMemoText::Outcome::Result;
    if (outcome.result == Result::Refused) {
        // A character that came in some other way than typing or pasting (a
        // control character from the context menu) is taken out again before
        // the memo is stored.
        std::optional<char32_t> unmappable;
        QString kept;
        for (const char32_t c : inserted.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (ui::ToCString(one))
                kept += one;
            else if (!unmappable)
                unmappable = c;
        }
        if (unmappable) {
            ReplaceShown(change.position, change.added, kept);
            outcome = m_memo.Replace(change.position, change.removed, kept.toStdU16String());
            m_doc.prompt().MessageBox(ui::UnmappableMessage(*unmappable).toStdString(), CPrompt::ok);
        }
        if (outcome.result == Result::Refused) {
            // Nothing of the edit can be stored (half of a surrogate pair):
            // the pane shows the memo as it is stored.
            ShowText(QString::fromStdU16String(m_memo.shown()), change.position);
            return false;
        }
    }
    // Bytes kept beside new ones can read as another character (a lead byte
    // that now has its trail byte): the pane shows what is stored.
    if (const auto& reread = outcome.reread)
        ReplaceShown(static_cast<int>(reread->at), static_cast<int>(reread->length),
                     QString::fromStdU16String(reread->text));
    return outcome.result == Result::Stored;
}

void CMemoView::Store() {
    CText memo;
    memo.caretLine = textCursor().blockNumber();
    memo.lineCount = document()->blockCount();
    memo.text = m_memo.stored();
    CurrentMemoSlot(m_doc)->Store(m_doc, std::move(memo));
}

QString CMemoView::ShownText(int at, int length) const {
    QString text;
    // A selection lays out the line it ends in; a few characters are cheaper
    // read one by one.
    if (length <= kCharactersReadSingly) {
        for (int i = 0; i < length; ++i) text += document()->characterAt(at + i);
    } else {
        QTextCursor part(document());
        part.setPosition(at);
        part.setPosition(at + length, QTextCursor::KeepAnchor);
        text = part.selectedText();
    }
    // As the document's plain text has them.
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

void CMemoView::ReplaceShown(int at, int length, const QString& text) {
    const int caret = textCursor().position();
    QTextCursor part(document());
    part.setPosition(at);
    part.setPosition(at + length, QTextCursor::KeepAnchor);
    m_loading = true;
    part.joinPreviousEditBlock();
    part.insertText(text);
    part.endEditBlock();
    m_loading = false;
    // The caret keeps its place in the text around the part.
    const auto size = static_cast<int>(text.size());
    QTextCursor cursor = textCursor();
    cursor.setPosition(caret <= at ? caret : caret >= at + length ? caret - length + size : std::min(caret, at + size));
    setTextCursor(cursor);
}

bool CMemoView::AcceptInput(const QString& text) {
    char32_t unmappable = 0;
    if (text.isEmpty() || ui::ToCString(text, &unmappable)) return true;
    m_doc.prompt().MessageBox(ui::UnmappableMessage(unmappable).toStdString(), CPrompt::ok);
    return false;
}

void CMemoView::keyPressEvent(QKeyEvent* event) {
    // Tab is a character of the memo; Ctrl+Tab and Ctrl+Shift+Tab move on as
    // Tab and Shift+Tab do everywhere else.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        // The editor's own focusNextPrevChild refuses while it is editable.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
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
