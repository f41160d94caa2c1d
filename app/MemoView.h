// CMemoView: the memo pane under the page. It holds no text of its own: it
// shows the memo of the selection of the current mode (a day, a mail row, an
// hour slot, a fuel page) and writes every change the user makes straight into
// the document. In the document the text keeps CR LF line breaks, and every
// byte the user did not touch stays as it was stored (model/MemoText.h).
#pragma once

#include "model/DocumentObserver.h"
#include "model/MemoText.h"
#include "model/VemoraDoc.h"

#include <QPlainTextEdit>

#include <optional>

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What the document reports as changed: removed characters at position
    // replaced by added ones.
    struct TextChange {
        int position;
        int removed;
        int added;
    };

    void LoadCurrentMemo();
    void OnContentsChange(int position, int removed, int added);
    void OnUpdate();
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
    // The shown text from at for length characters, line breaks as '\n'.
    QString ShownText(int at, int length) const;
    // Puts text in place of the shown characters [at, at + length) without
    // taking it as a change; it is undone with the edit it belongs to.
    void ReplaceShown(int at, int length, const QString& text);

    CVemoraDoc& m_doc;
    bool m_loading = false;
    CMemoText m_memo;                   // the memo as last loaded or stored
    std::optional<TextChange> m_change; // reported, not yet stored
};
