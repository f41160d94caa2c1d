// CPageHost: what page editing needs of the view that shows the page. The
// desktop program's page view is one; tests use a recording one.
#pragma once

class CPageHost {
public:
    virtual ~CPageHost() = default;

    // Has the page repainted from the document, background erased: row 0 the
    // head band and grid (20, 25)-(580, 345), rows 1..11 the strip of that
    // mail row (20, 45 + 25 row)-(580, 70 + 25 row).
    virtual void InvalidatePage(int row) = 0;
    // Has the whole view repainted, the panes on the page included.
    virtual void InvalidateView() = 0;
    // Gives the view the keyboard focus; the view's focus handling keeps the
    // document's viewFocused up to date before this returns.
    virtual void TakeFocus() = 0;
    // The fuel list pane and the graph-kind bar, shown in the fuel mode only.
    virtual void ShowNenpiPanes(bool shown) = 0;
};
