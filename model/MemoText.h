// CMemoText: a memo as the memo pane shows it, and the way back to its stored
// bytes. The pane shows every line break as '\n', whatever the file holds (CR
// LF, a lone CR or LF), and every byte as a character that maps back to it.
// An edit is stored by splicing: the bytes before and after the part that
// changed stay exactly as they were, so nothing the user did not touch is
// rewritten (a character the code page holds twice, a lone CR, bytes that do
// not decode). Typed line breaks are stored as CR LF.
//
// The memo keeps only its bytes and, every few hundred characters, a mark of
// where a character starts in the shown text and in the bytes. An edit decodes
// from the mark before it to the mark after it and moves the later marks, so
// it costs the length of the change, not that of the memo.
#pragma once

#include "platform/CString.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CMemoText {
public:
    explicit CMemoText(CString stored = CString());

    // A copy of the stored bytes.
    CString stored() const { return CString(m_bytes); }
    const std::string& bytes() const { return m_bytes; }
    // The text to show, in UTF-16 as the edit widget holds it; decodes all of
    // the memo.
    std::u16string shown() const;
    // Length of shown(), in UTF-16 units.
    std::size_t shownSize() const { return m_end.shown; }
    // The shown text from at for length units, decoding only that part.
    std::u16string ShownPart(std::size_t at, std::size_t length) const;
    // The line breaks in the shown text before index at: the line the index
    // is on, counted from 0. It reads the bytes, not the shown text.
    int LineBreaksBefore(std::size_t at) const;
    // The lines of the memo: one more than its line breaks.
    int LineCount() const { return LineBreaksBefore(m_end.shown) + 1; }

    // Where the stored bytes read differently from the edited text: its units
    // [at, at + length) are to show as text (a lead byte kept before the
    // change that now has its trail byte).
    struct Reread {
        std::size_t at;
        std::size_t length;
        std::u16string text;
    };
    struct Outcome {
        enum class Result { Stored, Unchanged, Refused };
        Result result = Result::Unchanged;
        char32_t unmappable = 0; // why it was refused; U+FFFD for broken UTF-16
        std::optional<Reread> reread;
    };

    // Takes the widget's whole text after an edit (a decode of all the memo).
    Outcome Edit(std::u16string_view edited);
    // The same edit told as what changed: removed units of the shown text at
    // at replaced by inserted. What inserted shares with the removed text at
    // either end counts as unchanged and keeps its bytes. Refused, with
    // nothing changed, when the changed part holds a character code page 932
    // cannot hold, or when at and removed reach past the text.
    Outcome Replace(std::size_t at, std::size_t removed, std::u16string_view inserted);

private:
    // Where a character starts: its index in the shown text and in the bytes.
    struct Boundary {
        std::size_t shown;
        std::size_t stored;
    };
    // The next character's start after the one at b; its units go to out.
    Boundary Step(Boundary b, std::u16string& out) const;
    // The last mark at or before shown index at, as an index into m_marks.
    std::size_t MarkBefore(std::size_t at) const;
    // Replaces the marks after mark first and before the first mark at or past
    // resyncOld (old bytes) by marks decoded anew; the later ones move.
    void Remark(std::size_t first, std::size_t resyncOld, std::ptrdiff_t shownDelta, std::ptrdiff_t storedDelta);

    std::string m_bytes;
    // Character starts at most kMarkSpacing characters apart; the first is at 0.
    std::vector<Boundary> m_marks;
    Boundary m_end{0, 0};
};
