// CModePage: the page of one mode, behind one interface. Each mode's page owns
// what differs between the modes: its geometry and hit test, the records it
// shows and how it draws them for the view, the printer and PNGs, the memo of
// its selection and what its clipboard commands do. The pages hold no state
// of their own: they read and change the document's view state and records,
// and are handed the clipboard and the prompt they use, so one page object of
// each mode serves every document (see PageFor).
#pragma once

#include "model/Mode.h"
#include "model/VemoraDoc.h"
#include "page/Clipboard.h"
#include "page/ShownItems.h"
#include "platform/CDC.h"
#include "platform/Prompt.h"

#include <optional>

namespace page {

// The page turns of the buttons 次へ, 前へ and ■ (their numbers in the mode bar).
enum PageStep { forward = 0, back = 1, home = 2 };

// The arrow keys on the page.
enum class Direction { left, up, right, down };

// What a double click or Enter opens: the entry of one item of a page.
enum class Entry { none, dayTitle, contact, station, hourLine, carName };

// What lies under a page point: the entry a double click opens there and,
// where the point selects something, the selection (a day, a mail row, an
// hour slot).
struct Hit {
    Entry entry = Entry::none;
    std::optional<int> selection;
};

// What a change on the page leaves the view to repaint, in this order.
struct Repaint {
    std::optional<int> mailRow; // the strip of that mail row (0: the page)
    bool page = false;          // the head band and the grid
    bool view = false;          // everything, the panes on the page too

    static Repaint Page() { return {std::nullopt, true, false}; }
    static Repaint View() { return {std::nullopt, false, true}; }
    static Repaint MailRow(int row) { return {row, false, false}; }
    static Repaint MailRowAndPage(int row) { return {row, true, false}; }
};

// Where the memo of a page's selection lives: the memo list of its mode and
// the key of the selection in it.
struct MemoSlot {
    CTextList& list;
    int key1, key2, key3;

    // The memo given stored under the slot's key (its own keys do not count):
    // over the first record with the key, the one the memo pane shows, or
    // as a new record.
    void Store(CVemoraDoc& doc, CText memo) const;
};

class CModePage {
public:
    virtual ~CModePage() = default;

    // --- drawing ---

    // The whole page: the head band and body fills, then DrawBody. The page
    // of a mode number that names no page draws nothing.
    virtual void Draw(CDC& dc, const CVemoraDoc& doc) const;
    // The records the page shows, as the page draws them, in list order.
    virtual void DrawRecords(CDC& dc, const CVemoraDoc& doc) const = 0;
    // What the page shows, in reading order (see ShownItems.h).
    virtual std::vector<ShownItem> ShownItems(const CVemoraDoc& doc) const = 0;

    // --- selection ---

    virtual std::optional<Hit> HitTest(const CVemoraDoc& doc, CPoint point) const = 0;
    // The selection now, in the numbers of Hit::selection.
    virtual int Selection(const CVemoraDoc& doc) const = 0;
    // Makes that the selection, draws it and has the memo pane follow.
    virtual void Select(CDC& dc, CVemoraDoc& doc, int selection) const = 0;
    // Moves the selection as an arrow key does; prompt tells where it can go
    // no further.
    virtual Repaint Move(CDC& dc, CVemoraDoc& doc, Direction direction, CPrompt& prompt) const = 0;
    // What Enter opens for the selection.
    virtual Entry SelectedEntry() const = 0;

    // --- pages ---

    // prompt tells where there is no page to turn to.
    virtual Repaint Turn(CDC& dc, CVemoraDoc& doc, PageStep step, CPrompt& prompt) const = 0;
    // The number of the page shown, for the modes whose pages are numbered.
    virtual int* PageNumber(CVemoraDoc& doc) const = 0;

    // --- memo ---

    // Where the memo of the selection lives; nothing where no memo is kept.
    virtual std::optional<MemoSlot> Memo(CVemoraDoc& doc) const = 0;

    // --- the page's clipboard ---

    // Whether a paste of the clipboard has something to do.
    virtual bool CanPaste(const Clipboard& clipboard) const = 0;
    // The selected item into its place on the clipboard, when there is one.
    virtual void CopySelected(CVemoraDoc& doc, Clipboard& clipboard) const = 0;
    // The selected item removed; nothing to repaint when there was none.
    virtual Repaint RemoveSelected(CVemoraDoc& doc) const = 0;
    // The page's item of the clipboard stored at the selection, asking the
    // prompt first before it replaces an item; nothing to repaint when
    // nothing was stored.
    virtual Repaint Paste(CVemoraDoc& doc, const Clipboard& clipboard, CPrompt& prompt) const = 0;

protected:
    // Where the head band ends and the body begins.
    virtual int HeadBottom() const = 0;
    // What the page draws over the band and body fills.
    virtual void DrawBody(CDC& dc, const CVemoraDoc& doc) const = 0;

    // The question before a paste over an existing item; true to go on.
    static bool MayOverwrite(CPrompt& prompt);
};

// The page of a mode; a number that names no page has a page that shows and
// does nothing.
const CModePage& PageFor(Mode mode);

} // namespace page
