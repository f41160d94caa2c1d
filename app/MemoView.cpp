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
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kCharactersReadSingly = 64;
// A line longer than this is wrapped at any character: looking for a word
// boundary costs each wrapped row a scan of the rest of its line, which for a
// line of a megabyte without spaces means minutes.
constexpr int kLongLine = 4096;

// A memo of more lines than this holds its short lines several to a block:
// the editor takes a few microseconds for each block it makes, which for the
// lines of a megabyte is most of a second.
constexpr qsizetype kManyLines = 2048;
constexpr qsizetype kJoinedBlock = 1024;

// Marks a block that goes on with the line of the block before it.
constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

bool ContinuesLine(const QTextBlock& block) { return block.blockFormat().boolProperty(kContinuesLine); }

bool HasLongLine(const QString& text) {
    qsizetype start = 0;
    while (start + kLongLine < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0 || end - start > kLongLine) return true;
        start = end + 1;
    }
    return false;
}

// The text as the editor's document holds it. Every line longer than
// kLongLine is cut into pieces of that many characters (a surrogate pair kept
// whole); where the separators between the pieces stand goes to softBreaks.
// With joinLines, short lines share a block of up to kJoinedBlock characters,
// a line separator between them.
QString DocumentTextOf(const QString& text, bool joinLines, std::vector<int>& softBreaks) {
    QString shown;
    shown.reserve(text.size() + text.size() / kLongLine + 1);
    const QStringView all(text);
    qsizetype start = 0;
    qsizetype blockLength = 0;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        if (start > 0) {
            const qsizetype joined = blockLength + 1 + end - start;
            const bool join = joinLines && joined <= kJoinedBlock;
            shown += join ? QChar::LineSeparator : QChar(u'\n');
            blockLength = join ? joined : end - start;
        } else {
            blockLength = end;
        }
        for (qsizetype cut = start + kLongLine; cut < end; cut = start + kLongLine) {
            if (text[cut - 1].isHighSurrogate() && ++cut == end) break;
            shown += all.sliced(start, cut - start);
            softBreaks.push_back(static_cast<int>(shown.size()));
            shown += u'\n';
            start = cut;
            blockLength = kJoinedBlock; // no line joins the pieces of a long one
        }
        shown += all.sliced(start, end - start);
        if (end == text.size()) return shown;
        start = end + 1;
    }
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

bool CMemoView::SelectShown(int at, int end) {
    if (end > static_cast<int>(m_memo.shownSize())) return false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToDocument(at));
    cursor.setPosition(ToDocument(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

void CMemoView::ShowText(const QString& text, int caret) {
    const bool longLine = HasLongLine(text);
    const bool manyLines = text.count(u'\n') >= kManyLines;
    // Set before the text goes in, so that it is laid out once.
    setWordWrapMode(longLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_softBreaks.clear();
    m_loading = true;
    setPlainText(longLine || manyLines ? DocumentTextOf(text, manyLines, m_softBreaks) : text);
    if (!m_softBreaks.empty()) {
        // Marking the pieces is part of loading, not a step to undo.
        document()->setUndoRedoEnabled(false);
        QTextCursor piece(document());
        QTextBlockFormat continuation;
        continuation.setProperty(kContinuesLine, true);
        // One edit, so that the blocks are laid out once, when they are seen.
        piece.beginEditBlock();
        for (const int separator : m_softBreaks) {
            piece.setPosition(separator + 1);
            piece.setBlockFormat(continuation);
        }
        piece.endEditBlock();
        document()->setUndoRedoEnabled(true);
    }
    m_loading = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToDocument(std::clamp(caret, 0, static_cast<int>(text.size()))));
    setTextCursor(cursor);
}

void CMemoView::OnContentsChange(int position, int removed, int added) {
    if (m_loading) return;
    // Two changes in one update are taken as a change of everything; the
    // memo then finds what changed itself.
    if (m_change)
        m_change->several = true;
    else
        m_change = DocumentChange{{position, removed, added}};
}

// The text is read, stored or put right only once the document has finished
// the edit and told everybody about it.
void CMemoView::OnUpdate() {
    const auto reported = std::exchange(m_change, std::nullopt);
    if (!reported) return;
    const TextChange change = FollowSoftBreaks(*reported);
    // A line that grew long by typing or pasting wraps and is cut as a loaded
    // one is.
    const int from = reported->several ? 0 : reported->change.position;
    const int to = reported->several ? document()->characterCount() : from + reported->change.added;
    if (CutLongBlocks(from, to) || textCursor().block().length() > kLongLine)
        setWordWrapMode(QTextOption::WrapAnywhere);
    // An input method reports a change while it composes, before anything is
    // committed to the text; only a real change is stored.
    if (!CurrentMemoSlot(m_doc)) return;
    if (TakeChange(FittedChange(change))) Store();
}

CMemoView::TextChange CMemoView::FollowSoftBreaks(const DocumentChange& reported) {
    if (reported.several) {
        RescanSoftBreaks();
        return {0, static_cast<int>(m_memo.shownSize()),
                document()->characterCount() - 1 - static_cast<int>(m_softBreaks.size())};
    }
    const auto [position, removed, added] = reported.change;
    const int before = SoftBreaksBefore(position);
    const int removedBreaks = SoftBreaksBefore(position + removed) - before;
    MoveSoftBreaks(position, removed, added);
    const int addedBreaks = TakeNewBlocks(position, added, m_typing);
    return {position - before, removed - removedBreaks, added - addedBreaks};
}

void CMemoView::MoveSoftBreaks(int position, int removed, int added) {
    const auto first = std::ranges::lower_bound(m_softBreaks, position);
    const auto last = std::ranges::lower_bound(m_softBreaks, position + removed);
    for (auto later = last; later != m_softBreaks.end(); ++later) *later += added - removed;
    m_softBreaks.erase(first, last);
}

int CMemoView::TakeNewBlocks(int position, int added, bool typed) {
    int found = 0;
    for (QTextBlock block = document()->findBlock(position).next();
         block.isValid() && block.position() <= position + added; block = block.next()) {
        if (!ContinuesLine(block)) continue;
        if (typed) {
            // A break the user made is a line break, whatever block it split.
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(kContinuesLine);
            QTextCursor mark(block);
            const bool loading = std::exchange(m_loading, true);
            mark.joinPreviousEditBlock();
            mark.setBlockFormat(format);
            mark.endEditBlock();
            m_loading = loading;
            continue;
        }
        const int separator = block.position() - 1;
        m_softBreaks.insert(std::ranges::lower_bound(m_softBreaks, separator), separator);
        ++found;
    }
    return found;
}

bool CMemoView::CutLongBlocks(int from, int to) {
    struct Span {
        int start;
        int length;
    };
    std::vector<Span> longBlocks;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next())
        if (block.length() - 1 > 2 * kLongLine) longBlocks.push_back({block.position(), block.length() - 1});
    if (longBlocks.empty()) return false;
    QTextCursor cut(document());
    const bool loading = std::exchange(m_loading, true);
    cut.joinPreviousEditBlock();
    // From the last, so that the cuts leave the places of the others alone.
    for (auto span = longBlocks.rbegin(); span != longBlocks.rend(); ++span) {
        QTextBlockFormat continuation = document()->findBlock(span->start).blockFormat();
        continuation.setProperty(kContinuesLine, true);
        int start = span->start;
        int end = start + span->length;
        for (int at = start + kLongLine; at < end; at = start + kLongLine) {
            if (document()->characterAt(at - 1).isHighSurrogate() && ++at == end) break;
            cut.setPosition(at);
            cut.insertBlock(continuation);
            MoveSoftBreaks(at, 0, 1);
            m_softBreaks.insert(std::ranges::lower_bound(m_softBreaks, at), at);
            start = at + 1;
            ++end;
        }
    }
    cut.endEditBlock();
    m_loading = loading;
    return true;
}

void CMemoView::RescanSoftBreaks() {
    m_softBreaks.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (ContinuesLine(block)) m_softBreaks.push_back(block.position() - 1);
}

int CMemoView::SoftBreaksBefore(int at) const {
    return static_cast<int>(std::ranges::lower_bound(m_softBreaks, at) - m_softBreaks.begin());
}

bool CMemoView::IsSoftBreak(int at) const { return std::ranges::binary_search(m_softBreaks, at); }

int CMemoView::ToDocument(int shown) const {
    int position = shown;
    for (const int separator : m_softBreaks) {
        if (separator >= position) break;
        ++position;
    }
    return position;
}

void CMemoView::StepOverSoftBreaks(bool backward) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) return;
    const int start = cursor.position();
    int at = start;
    if (backward)
        while (IsSoftBreak(at - 1)) --at;
    else
        while (IsSoftBreak(at)) ++at;
    if (at == start) return;
    cursor.setPosition(at);
    setTextCursor(cursor);
}

CMemoView::TextChange CMemoView::FittedChange(TextChange change) const {
    const auto before = static_cast<int>(m_memo.shownSize());
    // Without the closing block separator and those inside lines.
    const int after = document()->characterCount() - 1 - static_cast<int>(m_softBreaks.size());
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
    // Counted in the memo: a block of the editor may hold several lines, or a
    // piece of one.
    memo.caretLine = m_memo.LineBreaksBefore(static_cast<std::size_t>(ToShown(textCursor().position())));
    memo.lineCount = m_memo.LineCount();
    memo.text = m_memo.stored();
    CurrentMemoSlot(m_doc)->Store(m_doc, std::move(memo));
}

QString CMemoView::ShownText(int at, int length) const {
    const int from = ToDocument(at);
    const int to = ToDocument(at + length);
    QString text;
    int start = from;
    for (auto separator = std::ranges::lower_bound(m_softBreaks, from);
         separator != m_softBreaks.end() && *separator < to; ++separator) {
        text += DocumentText(start, *separator - start);
        start = *separator + 1;
    }
    text += DocumentText(start, to - start);
    // As the document's plain text has them.
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

QString CMemoView::DocumentText(int at, int length) const {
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
    return text;
}

void CMemoView::ReplaceShown(int at, int length, const QString& text) {
    const int caret = ToShown(textCursor().position());
    const int from = ToDocument(at);
    const int to = ToDocument(at + length);
    QTextCursor part(document());
    part.setPosition(from);
    part.setPosition(to, QTextCursor::KeepAnchor);
    m_loading = true;
    part.joinPreviousEditBlock();
    part.insertText(text);
    part.endEditBlock();
    MoveSoftBreaks(from, to - from, static_cast<int>(text.size()));
    TakeNewBlocks(from, static_cast<int>(text.size()), true);
    m_loading = false;
    // The caret keeps its place in the text around the part.
    const auto size = static_cast<int>(text.size());
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToDocument(caret <= at            ? caret
                                  : caret >= at + length ? caret - length + size
                                                         : std::min(caret, at + size)));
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
    // A deleting key takes a character of the memo, never only the place
    // where a long line is cut into blocks.
    if (event->matches(QKeySequence::Delete))
        StepOverSoftBreaks(false);
    else if (event->key() == Qt::Key_Backspace && !event->modifiers().testFlag(Qt::ControlModifier))
        StepOverSoftBreaks(true);
    // Undo and redo bring back the blocks as they were; anything else a key
    // puts in is the user's text.
    const bool typing = !event->matches(QKeySequence::Undo) && !event->matches(QKeySequence::Redo);
    const bool wasTyping = std::exchange(m_typing, typing);
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && event->modifiers().testFlag(Qt::ShiftModifier)) {
        // Shift+Enter would insert a line separator inside the line; the memo
        // knows only plain line breaks.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        QPlainTextEdit::keyPressEvent(&plain);
    } else {
        const int before = ToShown(textCursor().position());
        QPlainTextEdit::keyPressEvent(event);
        // Where a long line is cut, the end of one piece and the start of the
        // next are one place in the memo: an arrow key moves on past both.
        const bool arrow =
            event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::MoveToPreviousChar) ||
            event->matches(QKeySequence::SelectNextChar) || event->matches(QKeySequence::SelectPreviousChar);
        if (arrow && ToShown(textCursor().position()) == before &&
            IsSoftBreak(textCursor().position() - 1) != IsSoftBreak(textCursor().position()))
            QPlainTextEdit::keyPressEvent(event);
    }
    m_typing = wasTyping;
}

void CMemoView::inputMethodEvent(QInputMethodEvent* event) {
    const bool wasTyping = std::exchange(m_typing, true);
    if (AcceptInput(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
    } else {
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
    }
    m_typing = wasTyping;
}

void CMemoView::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && !AcceptInput(source->text())) return;
    const bool wasTyping = std::exchange(m_typing, true);
    QPlainTextEdit::insertFromMimeData(source);
    m_typing = wasTyping;
}

QMimeData* CMemoView::createMimeDataFromSelection() const {
    if (m_softBreaks.empty()) return QPlainTextEdit::createMimeDataFromSelection();
    // The selection as the memo holds it, without the cuts of long lines.
    const QTextCursor cursor = textCursor();
    const int from = ToShown(cursor.selectionStart());
    auto data = std::make_unique<QMimeData>();
    data->setText(ShownText(from, ToShown(cursor.selectionEnd()) - from));
    return data.release(); // the editor takes it
}
