// What the pages numbered 1 to 49 share (the address book, the timetables and
// the fuel log): turning their pages.
#pragma once

#include "page/ModePage.h"

namespace page {

inline constexpr int kFirstPage = 1;
inline constexpr int kLastPage = 49;

class CNumberedPage : public CModePage {
public:
    // A page forward, back or to page 1; past either end only a message.
    Repaint Turn(CDC& dc, CVemoraDoc& doc, PageStep step, CPrompt& prompt) const override;

protected:
    // What else follows a page turn, after the memo pane.
    virtual void AfterTurn(CVemoraDoc&) const {}
};

} // namespace page
