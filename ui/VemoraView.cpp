#include "ui/VemoraView.h"

#include "dialogs/DlgGraphKind.h"
#include "dialogs/DlgModeBar.h"
#include "dialogs/DlgNenpiList.h"
#include "dialogs/DlgPropertySheet.h"
#include "interaction/PageKeys.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "page/PageComposition.h"
#include "platform/DamageDC.h"
#include "platform/qt/QPainterDC.h"
#include "ui/PageAccessible.h"
#include "ui/PagePrinter.h"
#include "widgets/MessageBox.h"
#include "widgets/PointerShapes.h"

#include <QAccessible>
#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

namespace {

constexpr int kPageWidth = page::kPageSize.cx;
constexpr int kPageHeight = page::kPageSize.cy;
// Scroll steps: half the page, and a fiftieth of it.
constexpr int kPageStepX = kPageWidth / 2, kPageStepY = kPageHeight / 2;
constexpr int kLineStepX = kPageWidth / 50, kLineStepY = kPageHeight / 50;

QRect ToQRect(const CRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The key code of the page for a key; 0 for every key the page ignores.
int PageKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return page_keys::kEnter;
    case Qt::Key_Left: return page_keys::kLeft;
    case Qt::Key_Up: return page_keys::kUp;
    case Qt::Key_Right: return page_keys::kRight;
    case Qt::Key_Down: return page_keys::kDown;
    default: return 0;
    }
}

// The child panes sit where their templates put them on the page. The page is
// drawn in fixed pixels, so their dialog units are taken at the fixed 1.5
// pixels of the templates' font rather than at the font in use.
QRect TemplatePlace(int x, int y, int width, int height) {
    return QRect(x * 3 / 2, y * 3 / 2, width * 3 / 2, height * 3 / 2);
}

// A pane at its template's place. A bar grows where the font in use needs
// more room; the list pane keeps its size and scrolls.
template <class Pane>
Pane* Place(Pane* pane, const QRect& place) {
    pane->setGeometry(place);
    return pane;
}

template <class Bar>
Bar* PlaceBar(Bar* bar, const QRect& place) {
    return Place(bar, QRect(place.topLeft(), place.size().expandedTo(bar->sizeHint())));
}

// The fuel page: the list pane takes the room left of the graph up to its
// scale labels (from x 280); the graph-kind bar stands over the graph, its
// right end on the graph's frame (x 565), and grows leftwards with its font.
constexpr int kGraphRight = 565;
constexpr QRect kNenpiListPlace(18, 51, 258, 307);

template <class Bar>
Bar* PlaceBarEndingAt(Bar* bar, int right, int top) {
    const QSize size = bar->sizeHint();
    return Place(bar, QRect(QPoint(right - size.width(), top), size));
}

} // namespace

CVemoraView::CVemoraView(CVemoraDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_dialogs(this),
      m_editor(doc, doc.prompt(), doc.profile(), *this, m_dialogs),
      m_modeBar(PlaceBar(new CDlgModeBar(viewport()), TemplatePlace(12, 1, 290, 15))),
      m_nenpiListPane(Place(new CDlgNenpiList(doc, viewport()), kNenpiListPlace)),
      m_graphKindBar(PlaceBarEndingAt(new CDlgGraphKind(viewport()), kGraphRight, kNenpiListPlace.top())) {
    CPageAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    // Escape brings the keyboard back to the page from anywhere in the window:
    // the memo pane, the panes on the page, the tool bar.
    auto* backToPage = new QAction(this);
    backToPage->setShortcut(QKeySequence(Qt::Key_Escape));
    backToPage->setShortcutContext(Qt::WindowShortcut);
    connect(backToPage, &QAction::triggered, this, [this] { setFocus(Qt::ShortcutFocusReason); });
    addAction(backToPage);
    // The paper around the page is painted white by paintEvent rather than
    // through the viewport's palette, which the panes on the page would
    // inherit: their lists and labels keep the colours of the desktop.
    viewport()->setAutoFillBackground(false);
    // In the accessibility tree the viewport holds the panes placed on the page.
    viewport()->setAccessibleName(QStringLiteral("ﾍﾟｰｼﾞ上の操作"));
    horizontalScrollBar()->setSingleStep(kLineStepX);
    horizontalScrollBar()->setPageStep(kPageStepX);
    verticalScrollBar()->setSingleStep(kLineStepY);
    verticalScrollBar()->setPageStep(kPageStepY);
    m_doc.AddObserver(*this);
    connect(m_modeBar, &CDlgModeBar::modeChosen, this, [this](int mode) { SwitchMode(static_cast<Mode>(mode)); });
    connect(m_modeBar, &CDlgModeBar::pageTurned, this, &CVemoraView::TurnPage);
    connect(m_nenpiListPane, &CDlgNenpiList::nenpiChanged, this, &CVemoraView::InvalidateView);
    connect(m_graphKindBar, &CDlgGraphKind::graphKindChosen, this, [this](int kind) {
        m_doc.view.graphKind = kind;
        InvalidateView();
    });
}

CVemoraView::~CVemoraView() { m_doc.RemoveObserver(*this); }

void CVemoraView::OnInitialUpdate() {
    UpdateScrollRanges();
    if (m_doc.settings.alwaysOnTop == 1) ApplyAlwaysOnTop(*window(), true);
    // The fuel list pane has heard of the new document through
    // OnFuelListChanged, and fills itself when it is shown.
    if (m_doc.view.mode != Mode::fuel) ShowNenpiPanes(false);
    m_graphKindBar->setGraphKind(m_doc.view.graphKind);
    UpdatePointerShape();
    InvalidateView();
}

void CVemoraView::OnFuelListChanged() {
    m_nenpiListPane->Refill();
    InvalidateView();
}

void CVemoraView::ShowNenpiPanes(bool shown) {
    m_nenpiListPane->setVisible(shown);
    m_graphKindBar->setVisible(shown);
}

QPoint CVemoraView::scrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

CPoint CVemoraView::PagePoint(QPoint viewportPoint) const {
    const QPoint page = viewportPoint + scrollPosition();
    return CPoint{page.x(), page.y()};
}

void CVemoraView::UpdatePointerShape() {
    if (const std::optional<QCursor> shape = ui::PointerShape(m_doc.settings.cursorShape))
        viewport()->setCursor(*shape);
    else
        viewport()->unsetCursor();
}

QSize CVemoraView::sizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(kPageWidth + frame, kPageHeight + frame);
}

void CVemoraView::InvalidatePage(int row) {
    viewport()->update(ToQRect(page::PageRepaintRect(row)).translated(-scrollPosition()));
}

void CVemoraView::InvalidateView() {
    viewport()->update();
    AnnounceSelection();
}

void CVemoraView::TakeFocus() { setFocus(Qt::MouseFocusReason); }

void CVemoraView::SwitchMode(Mode mode) {
    m_editor.SwitchMode(mode);
    AnnounceSelection();
    emit commandStatesChanged();
}

void CVemoraView::OnRestDays() { m_editor.OnRestDays(); }

void CVemoraView::OnJumpDate() { m_editor.OnJumpDate(); }
void CVemoraView::OnFirstDayTitle() { m_editor.OnFirstDayTitle(); }
void CVemoraView::OnLastDayTitle() { m_editor.OnLastDayTitle(); }

void CVemoraView::TurnPage(int step) {
    const auto pageStep = static_cast<CPageEditor::PageStep>(step);
    DrawAtOnce([&](CDC& dc) { m_editor.TurnPage(dc, pageStep); });
}

void CVemoraView::OnEditCut() {
    m_editor.OnEditCut();
    emit commandStatesChanged();
}

void CVemoraView::OnEditCopy() {
    m_editor.OnEditCopy();
    emit commandStatesChanged();
}

void CVemoraView::OnEditPaste() { m_editor.OnEditPaste(); }
void CVemoraView::OnEditDelete() { m_editor.OnEditDelete(); }
void CVemoraView::OnEditUndo() { m_editor.OnEditUndo(); }
void CVemoraView::OnEditRedo() { m_editor.OnEditRedo(); }

void CVemoraView::OnStepsChanged() { emit commandStatesChanged(); }

// Widgets are painted only when the window system asks; what a handler
// draws "at once" is therefore repainted from the document, area by area,
// before the next input event is handled.
template <class Draw>
void CVemoraView::DrawAtOnce(Draw draw) {
    CDamageDC dc;
    draw(dc);
    QRegion damage;
    for (const CRect& rect : dc.damage()) damage += ToQRect(rect);
    viewport()->update(damage.translated(-scrollPosition()));
    AnnounceSelection();
}

void CVemoraView::AnnounceSelection() {
    if (!QAccessible::isActive()) return; // no screen reader listens
    auto* page = static_cast<CPageAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!page) return;
    const CPageAccessible::Announcement now = page->Current();
    page->Tell(CPageAccessible::Changes(m_announced, now));
    m_announced = now;
}

void CVemoraView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const CPoint point = PagePoint(event->position().toPoint());
    DrawAtOnce([&](CDC& dc) { m_editor.OnLButtonDown(dc, point); });
}

void CVemoraView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const CPoint point = PagePoint(event->position().toPoint());
    DrawAtOnce([&](CDC& dc) { m_editor.OnLButtonDblClk(dc, point); });
}

void CVemoraView::keyPressEvent(QKeyEvent* event) {
    // Keys with modifiers belong to the window's shortcuts; the page takes
    // the plain keys only, and keeps even those it ignores from scrolling.
    const int key = event->modifiers() & ~Qt::KeypadModifier ? 0 : PageKey(event->key());
    DrawAtOnce([&](CDC& dc) { m_editor.OnKeyDown(dc, key); });
}

void CVemoraView::paintEvent(QPaintEvent* event) {
    // Painting in device-independent pixels keeps the page sharp on a
    // high-density screen: lines and text are drawn at the screen's scale.
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white); // the paper, whatever the desktop's colours
    painter.translate(-scrollPosition());
    CQPainterDC dc(painter);
    page::DrawPage(dc, m_doc);
}

// Only the part of the page with selection fills is repainted, and the base
// class is not called: it would repaint the whole widget.
void CVemoraView::focusInEvent(QFocusEvent*) {
    SetFocusFlag(1);
    AnnounceSelection();
}

void CVemoraView::focusOutEvent(QFocusEvent* event) {
    // An open menu leaves the keyboard focus, and so the selection fill, where it was.
    if (event->reason() != Qt::PopupFocusReason) SetFocusFlag(0);
    AnnounceSelection();
}

void CVemoraView::SetFocusFlag(int focused) {
    m_doc.view.viewFocused = focused;
    viewport()->update(ToQRect(page::kFocusRepaintRect).translated(-scrollPosition()));
}

void CVemoraView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void CVemoraView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy); // moves the child panes with the page
}

void CVemoraView::UpdateScrollRanges() {
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, kPageWidth - visible.width()));
    verticalScrollBar()->setRange(0, qMax(0, kPageHeight - visible.height()));
}

QPrinter& CVemoraView::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
        ui::SetUpPrinter(*m_printer);
    }
    return *m_printer;
}

void CVemoraView::Print(QPrinter& target) {
    if (!ui::PrintPage(m_doc, target))
        ui::ShowMessageBox(this, QStringLiteral("印刷できませんでした。プリンタの設定を確かめてください。"));
}

void CVemoraView::OnFilePrint() {
    QPrintDialog dialog(&printer(), this);
    if (dialog.exec() == QDialog::Accepted) Print(printer());
}

void CVemoraView::OnFilePrintDirect() { Print(printer()); }

void CVemoraView::OnFilePrintPreview() {
    QPrintPreviewDialog dialog(&printer(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { ui::PrintPage(m_doc, *target); });
    dialog.exec();
}

void CVemoraView::OnProperties() {
    if (RunPropertySheet(m_doc, window())) {
        ApplyAlwaysOnTop(*window(), m_doc.settings.alwaysOnTop == 1);
        UpdatePointerShape();
    }
    // The reference price may have changed the list's icons.
    m_doc.RefreshNenpiLists();
}

void CVemoraView::OnFilePrintSetup() {
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}
