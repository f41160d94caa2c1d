// The page view as screen readers see it: a list whose children are the
// items the page shows (the days of the month, the rows of the address book,
// the hours of a timetable, the fuel totals), then the viewport that holds
// the panes placed on the page. The item that stands for the page's selection is the selected child,
// and the focused one while the page has the keyboard focus.
#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <optional>
#include <vector>

class CVemoraView;
namespace page {
struct ShownItem;
}

class CPageAccessible : public QAccessibleWidget {
public:
    explicit CPageAccessible(CVemoraView* view);
    ~CPageAccessible() override;

    // Makes the page views of the program answer through this class.
    static void Install();

    // What a screen reader is told of the page: which page it is (the mode
    // and the head's text, the month or the page number), the selected
    // child with its text, and whether the page has the keyboard focus.
    struct Announcement {
        int mode = -1;
        QString head;
        std::optional<int> selected;
        QString text;
        bool focused = false;
        friend bool operator==(const Announcement&, const Announcement&) = default;
    };
    // An event of the page (child -1) or of one of its children.
    struct Told {
        QAccessible::Event event;
        int child;
        friend bool operator==(const Told&, const Told&) = default;
    };
    Announcement Current() const;
    // What a change from before to now tells: another page reorders the
    // children and renames the page; another selection, or a new text of
    // it, moves the selection and, with the keyboard, the focus.
    static std::vector<Told> Changes(const Announcement& before, const Announcement& now);
    void Tell(const std::vector<Told>& events);

    // The child that stands for the page's selection, if any.
    std::optional<int> selectedIndex() const;
    // The page item at index, when the page shows that many.
    std::optional<page::ShownItem> item(int index) const;
    int itemCount() const;
    CVemoraView* view() const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    // Interfaces of the items by index, registered with the accessibility
    // cache on first use and kept for the life of the view: an index always
    // names the same child, whatever the page now shows at it.
    mutable std::vector<QAccessible::Id> m_items;
};
