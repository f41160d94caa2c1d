// CVemoraView: the page view, the upper pane of the main window. It scrolls
// over the one 590 x 370 page that it composes from the document on every
// paint, tracks the keyboard focus for the page's selection fill, and prints
// or previews the same page at its fixed scale. Clicks, double clicks and keys
// become page points and key codes for the page editor. It owns no data.
#pragma once

#include "interaction/PageEditor.h"
#include "model/DocumentObserver.h"
#include "ui/PageAccessible.h"
#include "ui/QtEntryDialogs.h"

#include <QAbstractScrollArea>

#include <memory>
#include <optional>

class CDlgGraphKind;
class CDlgModeBar;
class CDlgNenpiList;
class CVemoraDoc;
class QPrinter;

class CVemoraView : public QAbstractScrollArea, public CDocumentObserver, private CPageHost {
    Q_OBJECT
public:
    // The view takes its place among doc's views and leaves it when destroyed.
    explicit CVemoraView(CVemoraDoc& doc, QWidget* parent = nullptr);
    ~CVemoraView() override;

    CVemoraDoc& document() const { return m_doc; }

    // Once the document is attached, and again after every New and Open.
    void OnInitialUpdate();
    // The fuel data or page changed: the list pane and the graph show it.
    void OnFuelListChanged() override;
    void OnStepsChanged() override;

    // The child panes placed on the page (empty until their dialogs exist).
    CDlgModeBar* modeBar() const { return m_modeBar; }
    CDlgNenpiList* nenpiListPane() const { return m_nenpiListPane; }
    CDlgGraphKind* graphKindBar() const { return m_graphKindBar; }
    // The fuel list pane and the graph-kind bar go together, in the fuel mode only.
    void ShowNenpiPanes(bool shown) override;

    // The page point shown at the top-left corner of the viewport.
    QPoint scrollPosition() const;
    // Whether the page clipboard of the current mode has something to paste.
    bool CanPaste() const { return m_editor.CanPaste(); }
    // The page point under a point of the viewport.
    CPoint PagePoint(QPoint viewportPoint) const;

    // The pointer over the page: arrow, pen or pencil by the cursor setting,
    // the platform's own for any other value.
    void UpdatePointerShape();

    QSize sizeHint() const override;

public slots:
    // The mode becomes current and is remembered for the next start.
    void SwitchMode(Mode mode);
    // "休日の設定", "指定日の表示", "先頭のﾃﾞｰﾀへ" and "末尾のﾃﾞｰﾀへ".
    void OnRestDays();
    void OnJumpDate();
    void OnFirstDayTitle();
    void OnLastDayTitle();
    // A page step: 0 forward, 1 back, 2 home.
    void TurnPage(int step);
    // The Edit commands on the page's selected item.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();
    void OnEditUndo();
    void OnEditRedo();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // "ﾌﾟﾛﾊﾟﾃｨ": the settings sheet, behind the lock while security is on.
    void OnProperties();

signals:
    // The mode or the page clipboard changed: the window's commands follow.
    void commandStatesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // CPageHost
    void InvalidatePage(int row) override;
    void InvalidateView() override;
    void TakeFocus() override;

    // Runs draw on a surface over the page; what it draws is repainted from
    // the document before the next input is handled.
    template <class Draw>
    void DrawAtOnce(Draw draw);
    void SetFocusFlag(int focused);
    // Tells screen readers when the page's selection, or what it shows,
    // has changed since they were last told.
    void AnnounceSelection();
    void UpdateScrollRanges();
    void Print(QPrinter& printer);
    QPrinter& printer();

    CVemoraDoc& m_doc;
    CQtEntryDialogs m_dialogs;
    CPageEditor m_editor;
    CDlgModeBar* m_modeBar;
    CDlgNenpiList* m_nenpiListPane;
    CDlgGraphKind* m_graphKindBar;
    // Shared by the print commands so that the page setup and the last printer
    // chosen hold for the next print.
    std::unique_ptr<QPrinter> m_printer;
    // What screen readers were last told of the page.
    CPageAccessible::Announcement m_announced;
};
