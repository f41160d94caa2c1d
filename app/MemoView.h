// CMemoView: the memo pane under the page. It holds no text of its own: it
// shows the memo of the selection of the current mode (a day, a mail row, an
// hour slot, a fuel page) and writes every change the user makes straight into
// the document. In the document the text keeps CR LF line breaks, and every
// byte the user did not touch stays as it was stored (model/MemoText.h).
//
// A line longer than a few thousand characters is shown as several blocks of
// the editor's document, each continuation marked in its block format: the
// editor lays out a whole block at each change, which for a line of a
// megabyte takes most of a second. The separators before marked blocks are
// no line breaks of the memo; every position told to or read from the memo
// leaves them out. The other way round, a memo of thousands of lines holds
// its short lines several to a block, a line separator between them: the
// editor makes each block at some cost. A line separator is one character,
// as the memo's line break is, so it moves no position.
#pragma once

#include "model/DocumentObserver.h"
#include "model/MemoText.h"
#include "model/VemoraDoc.h"

#include <QPlainTextEdit>

#include <optional>
#include <vector>

class CMemoView : public QPlainTextEdit, public CDocumentObserver {
    Q_OBJECT
public:
    // Registers itself with the document; register the page view first.
    explicit CMemoView(CVemoraDoc& doc, QWidget* parent = nullptr);
    ~CMemoView() override;

    // After New and Open: shows the memo of the current selection.
    void OnInitialUpdate();
    // Whatever mode the change happened in, the memo of the current mode's
    // selection is shown.
    void OnMemoToShow(Mode mode) override;

    // Loading the text is not a change by the user and writes nothing back.
    void ClearMemo();
    void LoadMemo(int key1, int key2, int key3);
    // Selects the memo's characters [at, end) as the memo counts them; false
    // when the memo shown is shorter.
    bool SelectShown(int at, int end);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Removed characters at position replaced by added ones: in the memo's
    // characters, or as the document reported it.
    struct TextChange {
        int position;
        int removed;
        int added;
    };
    struct DocumentChange {
        TextChange change;
        bool several = false; // more than one report before the update
    };

    void LoadCurrentMemo();
    void OnContentsChange(int position, int removed, int added);
    void OnUpdate();
    // Follows the document's blocks through a reported change and gives the
    // change in the memo's characters. Blocks the user's own text put in
    // continue no line.
    TextChange FollowSoftBreaks(const DocumentChange& reported);
    // Takes the separators in [position, position + removed) out of the list
    // and moves the later ones by added - removed.
    void MoveSoftBreaks(int position, int removed, int added);
    // Adds the separators of marked blocks that begin in (position, position +
    // added], or, for typed or pasted text, takes their mark away; the count
    // of them added.
    int TakeNewBlocks(int position, int added, bool typed);
    // Cuts the blocks in [from, to] that grew longer than twice the length
    // of a loaded piece (a pasted line) as a loaded line is, within the edit,
    // so that undo takes the cuts back with it; false when none was that long.
    bool CutLongBlocks(int from, int to);
    void RescanSoftBreaks();
    // The count of continuation separators before document position at.
    int SoftBreaksBefore(int at) const;
    bool IsSoftBreak(int at) const;
    int ToDocument(int shown) const;
    int ToShown(int position) const { return position - SoftBreaksBefore(position); }
    // Moves the caret past the continuation separators on the side a deleting
    // key takes its character from.
    void StepOverSoftBreaks(bool backward);
    // The change since the memo was last stored, checked against the lengths
    // of the memo and of the shown text.
    TextChange FittedChange(TextChange change) const;
    // Stores the change in m_memo; false when nothing is to be stored.
    bool TakeChange(const TextChange& change);
    void Store();
    // False, after telling the user, when text holds a character that code
    // page 932 cannot hold.
    bool AcceptInput(const QString& text);
    void SetMemo(const CString& stored);
    // Shows text without taking it as a change; the caret goes to caret.
    void ShowText(const QString& text, int caret = 0);
    // The memo's text from at for length characters, line breaks as '\n'.
    QString ShownText(int at, int length) const;
    // The document's text from position for length characters.
    QString DocumentText(int position, int length) const;
    // Puts text in place of the shown characters [at, at + length) without
    // taking it as a change; it is undone with the edit it belongs to.
    void ReplaceShown(int at, int length, const QString& text);

    CVemoraDoc& m_doc;
    bool m_loading = false;
    CMemoText m_memo;                       // the memo as last loaded or stored
    std::optional<DocumentChange> m_change; // reported, not yet stored
    // Document positions of the separators before continuation blocks, ascending.
    std::vector<int> m_softBreaks;
    bool m_typing = false; // text from the keyboard, a paste, a drop or the input method
};
