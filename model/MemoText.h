// CMemoText: a memo as the memo pane shows it, and the way back to its stored
// bytes. The pane shows every line break as '\n', whatever the file holds (CR
// LF, a lone CR or LF), and every byte as a character that maps back to it.
// An edit is stored by splicing: the bytes before and after the part that
// changed stay exactly as they were, so nothing the user did not touch is
// rewritten (a character the code page holds twice, a lone CR, bytes that do
// not decode). Typed line breaks are stored as CR LF.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMemoText {
public:
    explicit CMemoText(CString stored = CString());

    const CString& stored() const { return m_stored; }
    // The text to show, in UTF-16 as the edit widget holds it.
    const std::u16string& shown() const { return m_shown; }

    // Takes the widget's text after an edit. False, with nothing changed,
    // when the changed part holds a character code page 932 cannot hold
    // (reported in *unmappable; U+FFFD for broken UTF-16).
    bool Edit(const std::u16string& edited, char32_t* unmappable = nullptr);
    // The same edit told as what changed: removed characters of the shown
    // text at at replaced by inserted. Costs the length of the change plus
    // a copy of the memo, never a decode of all of it.
    bool Replace(std::size_t at, std::size_t removed, std::u16string_view inserted, char32_t* unmappable = nullptr);

private:
    // Where a character of the shown text starts: its index there and in the
    // stored bytes. The last one marks the ends of both.
    struct Boundary {
        std::size_t shown;
        std::size_t stored;
    };

    void Decode();
    // Decodes the stored bytes from start on until the decoding meets an old
    // boundary past the spliced bytes (old boundaries from the index tail on,
    // moved by delta bytes), and puts the result in place of what it replaces.
    void Redecode(std::size_t first, std::size_t tail, std::size_t splicedEnd, std::ptrdiff_t delta);

    CString m_stored;
    std::u16string m_shown;
    std::vector<Boundary> m_boundaries;
};
