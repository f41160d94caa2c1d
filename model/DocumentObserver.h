// CDocumentObserver: what the document tells the views that observe it (the
// page view, the memo pane). Each notification says what happened to the
// document; a view overrides those it follows and ignores the rest. They are
// delivered synchronously, in the order the views joined the document.
#pragma once

#include "model/Mode.h"

class CDocumentObserver {
public:
    virtual ~CDocumentObserver() = default;

    // The selection of mode moved, its page turned or mode became current:
    // the memo of the selection is to be shown. The mode named is the one the
    // change happened in, which may be a number that names no page.
    virtual void OnMemoToShow(Mode /*mode*/) {}
    // The refuellings, the fuel page or what the fuel list shows of them
    // changed, or the document was replaced: the list and the graph show
    // them again.
    virtual void OnFuelListChanged() {}
    // A step was taken, undone, redone or forgotten, or the document was
    // saved: what 元に戻す and やり直し would do has changed.
    virtual void OnStepsChanged() {}
};
