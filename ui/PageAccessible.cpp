/*
 * Presents the drawn page to assistive technology as a list: first the items the current mode
 * shows, then the viewport with the panes on it. Item objects hold only the view and an index and
 * ask the page's interface each time, so they follow the document without being updated. The
 * factory must be installed before Qt is asked for a view's interface. Current takes a snapshot of
 * what a listener would know, Changes compares two of them, and Tell sends the resulting events.
 */
#include "ui/PageAccessible.h"

#include "model/VemoraDoc.h"
#include "page/ModePage.h"
#include "ui/VemoraView.h"

#include <QPointer>

namespace {

// A CRect's right and bottom lie just outside it, while QRect's corner points lie inside, hence
// the - 1: left 10 and right 20 give a width of 10.
QRect ToQRect(const CRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// One item of the page, read afresh from the document on every question.
class CPageItemAccessible : public QAccessibleInterface {
public:
    CPageItemAccessible(CVemoraView* view, int index) : m_view(view), m_index(index) {}

    // An item object outlives a change to a page with fewer items; its index is then too high and
    // it reports itself invalid.
    bool isValid() const override { return m_view && page() && m_index < page()->itemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page() ? page()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return page(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        const std::optional<page::ShownItem> shown = item();
        return shown ? QString::fromStdString(shown->text) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const std::optional<page::ShownItem> shown = item();
        if (!shown) return {};
        const QWidget* viewport = m_view->viewport();
        // The item's place is in page coordinates: taking off the scroll position gives the
        // viewport's. At page x 335 scrolled by 50, the item starts at viewport x 285, which is
        // then mapped to the screen.
        return QRect(viewport->mapToGlobal(ToQRect(shown->rect).topLeft() - m_view->scrollPosition()),
                     ToQRect(shown->rect).size());
    }

    QAccessible::Role role() const override {
        const std::optional<page::ShownItem> shown = item();
        // Only an item that carries a selection value can be chosen; heads and other text are
        // static.
        return shown && shown->selection ? QAccessible::ListItem : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const std::optional<page::ShownItem> shown = item();
        if (!shown) {
            state.invalid = true;
            return state;
        }
        // The visible part is expressed in page coordinates, so the item's rectangle can be
        // compared without shifting it.
        const QRect visible(m_view->scrollPosition(), m_view->viewport()->size());
        state.offscreen = !visible.intersects(ToQRect(shown->rect));
        if (!shown->selection) return state;
        state.selectable = state.focusable = true;
        state.selected = page()->selectedIndex() == m_index;
        // The item has the focus only through the view: it must be the selected one while the view
        // itself holds the keyboard focus.
        state.focused = state.selected && m_view->hasFocus();
        return state;
    }

private:
    CPageAccessible* page() const {
        // The pointer turns null when the view is destroyed, and the questions above then get
        // empty answers. The cast relies on PageFactory, which makes a CPageAccessible for this
        // class.
        return m_view ? static_cast<CPageAccessible*>(QAccessible::queryAccessibleInterface(m_view.data())) : nullptr;
    }
    std::optional<page::ShownItem> item() const { return page() ? page()->item(m_index) : std::nullopt; }

    QPointer<CVemoraView> m_view;
    int m_index;
};

QAccessibleInterface* PageFactory(const QString& className, QObject* object) {
    // Qt asks the factory about other classes too; null leaves those to the other factories.
    if (className == QLatin1String("CVemoraView") && object->isWidgetType())
        return new CPageAccessible(static_cast<CVemoraView*>(object));
    return nullptr;
}

std::vector<page::ShownItem> ItemsOf(const CVemoraView& view) {
    const CVemoraDoc& doc = view.document();
    return page::PageFor(doc.view.mode).ShownItems(doc);
}

} // namespace

CPageAccessible::CPageAccessible(CVemoraView* view) : QAccessibleWidget(view, QAccessible::List) {}

CPageAccessible::~CPageAccessible() {
    // The items are registered in Qt's cache under their ids, so they have to be removed here, or
    // they would stay there after the page has gone.
    for (const QAccessible::Id id : m_items) QAccessible::deleteAccessibleInterface(id);
}

void CPageAccessible::Install() {
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(PageFactory);
        return true;
    }();
    (void)installed;
}

CVemoraView* CPageAccessible::view() const { return static_cast<CVemoraView*>(widget()); }

std::optional<page::ShownItem> CPageAccessible::item(int index) const {
    std::vector<page::ShownItem> items = ItemsOf(*view());
    if (index < 0 || index >= static_cast<int>(items.size())) return std::nullopt;
    return std::move(items[static_cast<std::size_t>(index)]);
}

int CPageAccessible::itemCount() const { return static_cast<int>(ItemsOf(*view()).size()); }

std::optional<int> CPageAccessible::selectedIndex() const {
    const CVemoraDoc& doc = view()->document();
    const int selection = page::PageFor(doc.view.mode).Selection(doc);
    const std::vector<page::ShownItem> items = ItemsOf(*view());
    // The result is the position among the shown items, not the document's selection value. A
    // selection that is not shown gives no index.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].selection == selection) return static_cast<int>(i);
    return std::nullopt;
}

CPageAccessible::Announcement CPageAccessible::Current() const {
    Announcement now{ModeNumber(view()->document().view.mode), {}, selectedIndex(), {}, view()->hasFocus()};
    if (const std::optional<page::ShownItem> head = item(0)) now.head = QString::fromStdString(head->text);
    // The text is kept beside the index, so that new content in the same place is noticed as a
    // change.
    if (now.selected) now.text = child(*now.selected)->text(QAccessible::Name);
    return now;
}

std::vector<CPageAccessible::Told> CPageAccessible::Changes(const Announcement& before, const Announcement& now) {
    std::vector<Told> told;
    // A new mode or a new head text means another page: its children and its name are reported
    // first, under -1 for the page itself.
    if (now.mode != before.mode || now.head != before.head) {
        told.push_back({QAccessible::ObjectReorder, -1});
        told.push_back({QAccessible::NameChanged, -1});
    }
    // At this point a non-empty list means that the page changed, which counts as a move even at
    // the same index and text.
    const bool moved = now.selected != before.selected || now.text != before.text || !told.empty();
    if (now.selected && moved) told.push_back({QAccessible::Selection, *now.selected});
    // Focus follows a move or the view's gaining the focus. Going from item 4 to 5 while focused
    // gives Selection and Focus; only gaining the focus on item 4 gives Focus alone.
    if (now.selected && now.focused && (moved || !before.focused)) told.push_back({QAccessible::Focus, *now.selected});
    return told;
}

void CPageAccessible::Tell(const std::vector<Told>& events) {
    for (const Told& told : events) {
        if (told.child < 0) {
            QAccessibleEvent event(view(), told.event);
            QAccessible::updateAccessibility(&event);
        } else if (QAccessibleInterface* target = child(told.child)) {
            // An item has no QObject, so its event is built from the interface; the page's own
            // event above can use the view.
            QAccessibleEvent event(target, told.event);
            QAccessible::updateAccessibility(&event);
        }
    }
}

QString CPageAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    static const QString kNames[] = {QStringLiteral("予定表"), QStringLiteral("ﾒｰﾙ･携帯"), QStringLiteral("時刻表"),
                                     QStringLiteral("燃費")};
    const int mode = ModeNumber(view()->document().view.mode);
    // A mode outside 0 to 3 has no name and gives an empty string rather than a read beyond the
    // table.
    return mode >= 0 && mode < 4 ? kNames[mode] : QString();
}

int CPageAccessible::childCount() const { return itemCount() + 1; }

QAccessibleInterface* CPageAccessible::child(int index) const {
    const int items = itemCount();
    if (index < 0 || index > items) return nullptr;
    // The panes on the page are the viewport's children, and it is the last child.
    if (index == items) return QAccessible::queryAccessibleInterface(view()->viewport());
    // Objects are made on demand and without gaps, so that the place in m_items equals the item's
    // index: asked for 5 with two present, it makes 2 to 5. They are kept when the page shrinks
    // and used again when it grows.
    while (static_cast<int>(m_items.size()) <= index) {
        auto* item = new CPageItemAccessible(view(), static_cast<int>(m_items.size()));
        m_items.push_back(QAccessible::registerAccessibleInterface(item)); // the cache owns it
    }
    return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
}

int CPageAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    if (child->object() == view()->viewport()) return itemCount();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (QAccessible::accessibleInterface(m_items[i]) == child)
            return static_cast<int>(i) < itemCount() ? static_cast<int>(i) : -1;
    return -1;
}

QAccessibleInterface* CPageAccessible::childAt(int x, int y) const {
    const QPoint global(x, y);
    const QWidget* viewport = view()->viewport();
    // The panes cover the page, so they are tried before the items; a hit gives the viewport, the
    // last child, through which the pane is reached.
    for (const QWidget* pane : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (pane->isVisible() && pane->rect().contains(pane->mapFromGlobal(global))) return child(itemCount());
    // The selectable items lie over the heads: the last item under the point wins.
    for (int i = itemCount() - 1; i >= 0; --i) {
        QAccessibleInterface* candidate = child(i);
        if (candidate && candidate->rect().contains(global)) return candidate;
    }
    return nullptr;
}

QAccessibleInterface* CPageAccessible::focusChild() const {
    // When the focus is elsewhere, for instance in a pane, the base class finds its holder.
    // Otherwise the selected item stands for the focus, or nothing if none is shown.
    if (!view()->hasFocus()) return QAccessibleWidget::focusChild();
    const std::optional<int> selected = selectedIndex();
    return selected ? child(*selected) : nullptr;
}
