// The fuel list pane driven through its widgets: adding, editing and deleting
// refuellings with the record dialog answered through its fields, the
// messages when nothing is selected or a row names no refuelling, the order
// of the rows, their price icons, and the repaint the page gets after every
// change.
#include "DialogProbe.h"
#include "dialogs/DlgNenpiList.h"
#include "dialogs/DlgNenpiRecord.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "widgets/CheckedSpinBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <functional>

namespace {

// Stands in for the page view, which refills its pane when the document says
// the fuel list changed.
class PageViewStandIn : public CDocumentObserver {
public:
    CDlgNenpiList* pane = nullptr;
    void OnFuelListChanged() override {
        if (pane) pane->Refill();
    }
};

CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return CDateTime(y, mo, d, h, mi, s); }

void TypeInto(CDlgNenpiRecord& dialog, const char* field, const QString& text) {
    auto* box = probe::Control<CCheckedSpinBox>(dialog, field);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    probe::Type(box, text);
}

QPushButton* Button(const QWidget& pane, const QString& text) {
    for (QPushButton* button : pane.findChildren<QPushButton*>())
        if (button->accessibleName() == text) return button;
    return nullptr;
}

// The four texts of each row, top to bottom, as "date|yen|litres|km".
QString Cell(const QTreeView& list, int row, int column) { return list.model()->index(row, column).data().toString(); }

// What row 0 shows that its column cuts short, as the list's delegate lays
// out a cell (the date with its icon) and the header its head: the cell's
// text or the head; empty when every column holds both.
QString CutShortInRowZero(const QTreeView& list) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.decorationSize = list.iconSize();
    const QHeaderView& header = *list.header();
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        const QSize cell = list.itemDelegate()->sizeHint(option, list.model()->index(0, column));
        if (header.sectionSize(column) < cell.width()) return Cell(list, 0, column);
        if (header.sectionSize(column) < header.sectionSizeHint(column))
            return list.model()->headerData(column, Qt::Horizontal).toString();
    }
    return {};
}

int RowCount(const QTreeView& list) { return list.model()->rowCount(); }

QStringList Rows(const QTreeView& list) {
    QStringList rows;
    for (int i = 0; i < RowCount(list); ++i)
        rows << QStringList{Cell(list, i, 0), Cell(list, i, 1), Cell(list, i, 2), Cell(list, i, 3)}.join(
            QLatin1Char('|'));
    return rows;
}

// What a record dialog showed when it came up, and its caption.
struct Shown {
    QString caption;
    QStringList fields;
    int opened = 0;
};

// Answers the record dialog: notes what it shows, types the given fields and
// presses OK (or Cancel when ok is false).
std::unique_ptr<ModalAnswer<CDlgNenpiRecord>>
AnswerRecord(Shown& shown, std::vector<std::pair<const char*, QString>> typed, bool ok = true) {
    return std::make_unique<ModalAnswer<CDlgNenpiRecord>>([&shown, typed, ok](CDlgNenpiRecord& dialog) {
        ++shown.opened;
        shown.caption = dialog.windowTitle();
        shown.fields.clear();
        for (const char* name : {"year", "month", "day", "hour", "minute", "yen", "ryou", "kyori"})
            shown.fields << probe::Control<CCheckedSpinBox>(dialog, name)->text();
        for (const auto& [field, text] : typed) TypeInto(dialog, field, text);
        QTest::mouseClick(probe::Control<QPushButton>(dialog, ok ? "ok" : "cancel"), Qt::LeftButton);
    });
}

// The colour of the price icon's face (or ring) of row i.
QColor IconColour(const QTreeView& list, int i, QPoint at) {
    const QIcon icon = list.model()->index(i, 0).data(Qt::DecorationRole).value<QIcon>();
    return icon.pixmap(16, 16).toImage().pixelColor(at);
}

} // namespace

class TestNenpiListPane : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_document = std::make_unique<test_support::TestDoc>();
        m_doc = &m_document->doc;
        m_doc->view.s_nenpipage = 2;
        m_doc->settings.refPrice = 85;
        m_doc->AddObserver(m_view);
    }
    void cleanup() {
        m_view.pane = nullptr;
        m_pane.reset();
        m_doc = nullptr;
        m_document.reset();
    }

    void addsATypedRefuelling() {
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        Shown shown;
        const auto answer = AnswerRecord(shown, {{"year", "2024"},
                                                 {"month", "5"},
                                                 {"day", "3"},
                                                 {"hour", "12"},
                                                 {"minute", "34"},
                                                 {"yen", "150"},
                                                 {"ryou", "30.5"},
                                                 {"kyori", "400"}});
        QTest::mouseClick(Button(*m_pane, QStringLiteral("追加")), Qt::LeftButton);
        QCOMPARE(shown.caption, QStringLiteral("燃費記録の追加"));
        QCOMPARE(Rows(List()), (QStringList{"2024/05/03 12:34:00|150|30.5|400"}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_doc->IsModified());
        // The page had no car: one is made with the name to click on.
        QCOMPARE(m_doc->records.nenpiList.GetCount(), 1);
        const CNenpi& car = m_doc->records.nenpiList.GetHead();
        QCOMPARE(car.page, 2);
        QCOMPARE(car.carName, fuel::DefaultCarName());
        QCOMPARE(car.fuelType, 1);
        QCOMPARE(fuel::EntryAt(car, 0).ryou, 305);
    }

    void addStartsAtNowAndAcceptsIt() {
        MakePane();
        const CDateTime before = CDateTime::GetCurrentTime();
        Shown shown;
        const auto answer = AnswerRecord(shown, {});
        QTest::mouseClick(Button(*m_pane, QStringLiteral("追加")), Qt::LeftButton);
        QCOMPARE(shown.fields.mid(0, 3),
                 (QStringList{QString::number(before.GetYear()), QString::number(before.GetMonth()),
                              QString::number(before.GetDay())}));
        QCOMPARE(shown.fields.mid(5), (QStringList{"85", "10", "10"}));
        QCOMPARE(RowCount(List()), 1); // today's year passes the check
        QCOMPARE(Cell(List(), 0, 1), QStringLiteral("85"));
    }

    void cancelledAddStoresNothingButRepaints() {
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        Shown shown;
        const auto answer = AnswerRecord(shown, {{"yen", "150"}}, false);
        QTest::mouseClick(Button(*m_pane, QStringLiteral("追加")), Qt::LeftButton);
        QCOMPARE(shown.opened, 1);
        QCOMPARE(RowCount(List()), 0);
        QVERIFY(m_doc->records.nenpiList.IsEmpty());
        QCOMPARE(changed.count(), 1);
    }

    void editChangesThePrice() {
        AddCar({{At(2000, 5, 3, 12, 34), 90, 255, 350}, {At(2000, 6, 1), 85, 300, 400}});
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        ClickRow(0);
        Shown shown;
        const auto answer = AnswerRecord(shown, {{"yen", "160"}});
        QTest::mouseClick(Button(*m_pane, QStringLiteral("編集")), Qt::LeftButton);
        QCOMPARE(shown.caption, QStringLiteral("項目の編集"));
        QCOMPARE(shown.fields, (QStringList{"2000", "5", "3", "12", "34", "90", "25.5", "350"}));
        QCOMPARE(Rows(List()), (QStringList{"2000/05/03 12:34:00|160|25.5|350", "2000/06/01|85|30.0|400"}));
        const CNenpi& car = m_doc->records.nenpiList.GetHead();
        QCOMPARE(car.yen[0], 160);
        QCOMPARE(car.ryou[0], 255);   // the unchanged 25.5 litres stay 25.5
        QCOMPARE(changed.count(), 1); // the graph and totals show the new price at once
    }

    void editAndDeleteNeedASelectedRow_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("edit") << QStringLiteral("編集");
        QTest::newRow("delete") << QStringLiteral("削除");
    }
    void editAndDeleteNeedASelectedRow() {
        QFETCH(QString, button);
        AddCar({{At(2000, 5, 3), 90, 255, 350}});
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        Shown shown;
        const auto answer = AnswerRecord(shown, {});
        MessageBoxAnswer boxes;
        QTest::mouseClick(Button(*m_pane, button), Qt::LeftButton);
        QCOMPARE(boxes.texts, (QStringList{"ﾒｯｾｰｼﾞが選択されていません。"}));
        QCOMPARE(shown.opened, 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(RowCount(List()), 1);
    }

    void editOfARowThatNamesNoRefuellingIsRefused() {
        // The row shows the time without its seconds, so it names no entry.
        AddCar({{At(2000, 5, 3, 12, 34, 56), 90, 255, 350}});
        MakePane();
        ClickRow(0);
        Shown shown;
        const auto answer = AnswerRecord(shown, {});
        MessageBoxAnswer boxes;
        QTest::mouseClick(Button(*m_pane, QStringLiteral("編集")), Qt::LeftButton);
        QCOMPARE(boxes.texts, (QStringList{"時刻表記ｴﾗｰです"}));
        QCOMPARE(shown.opened, 0);
    }

    void doubleClickEditsTheRow() {
        AddCar({{At(2000, 5, 3, 9, 5), 90, 95, 120}});
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        Shown shown;
        const auto answer = AnswerRecord(shown, {{"kyori", "130"}});
        DoubleClickRow(0);
        QCOMPARE(shown.opened, 1);
        QCOMPARE(shown.caption, QStringLiteral("燃費記録の追加"));
        QCOMPARE(shown.fields, (QStringList{"2000", "5", "3", "9", "5", "90", "9.5", "120"}));
        QCOMPARE(Rows(List()), (QStringList{"2000/05/03 9:05:00|90| 9.5|130"}));
        QCOMPARE(changed.count(), 1);
    }

    void doubleClickOnARowThatNamesNoRefuellingOpensAtZero() {
        AddCar({{At(2000, 5, 3, 12, 34, 56), 90, 255, 350}});
        MakePane();
        Shown shown;
        const auto answer = AnswerRecord(shown, {{"year", "2000"}, {"month", "5"}, {"day", "3"}});
        MessageBoxAnswer boxes;
        DoubleClickRow(0);
        QCOMPARE(shown.fields.mid(0, 5), (QStringList{"0", "0", "0", "0", "0"}));
        QCOMPARE(boxes.texts, (QStringList{"時刻表記ｴﾗｰで更新ができません。"}));
        QCOMPARE(m_doc->records.nenpiList.GetHead().yen[0], 90);
    }

    void deleteRemovesEverySelectedRowAfterOneQuestion() {
        AddCar({{At(2000, 5, 1), 80, 100, 100}, {At(2000, 5, 2), 81, 100, 100}, {At(2000, 5, 3), 82, 100, 100}});
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        ClickRow(0);
        ClickRow(2, Qt::ControlModifier);
        MessageBoxAnswer boxes(QMessageBox::AcceptRole);
        QTest::mouseClick(Button(*m_pane, QStringLiteral("削除")), Qt::LeftButton);
        QCOMPARE(boxes.texts, (QStringList{"選択した情報を削除ますか？"}));
        QCOMPARE(Rows(List()), (QStringList{"2000/05/02|81|10.0|100"}));
        const CNenpi& car = m_doc->records.nenpiList.GetHead();
        QCOMPARE(car.count, 3); // deleted entries stay as empty slots
        QVERIFY(fuel::EntryAt(car, 0).IsEmpty());
        QVERIFY(fuel::EntryAt(car, 2).IsEmpty());
        QCOMPARE(car.dates[2], At(2000, 5, 3));
        QCOMPARE(changed.count(), 1); // the page no longer shows them
    }

    void cancelledDeleteKeepsTheRows() {
        AddCar({{At(2000, 5, 1), 80, 100, 100}});
        MakePane();
        QSignalSpy changed(m_pane.get(), &CDlgNenpiList::nenpiChanged);
        ClickRow(0);
        MessageBoxAnswer boxes(QMessageBox::RejectRole);
        QTest::mouseClick(Button(*m_pane, QStringLiteral("削除")), Qt::LeftButton);
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(RowCount(List()), 1);
        QVERIFY(!fuel::EntryAt(m_doc->records.nenpiList.GetHead(), 0).IsEmpty());
        QCOMPARE(changed.count(), 0);
    }

    void rowsAreSortedByTheBytesOfTheirDates() {
        // Byte order, not time order: "12:34" before "9:05", the bare date
        // (midnight) first, the invalid date's text last.
        AddCar({{At(2000, 5, 3, 9, 5), 80, 100, 100}, {At(2000, 5, 3, 12, 34), 81, 100, 100}});
        AddCar({{CDateTime(0.0, CDateTime::invalid), 82, 100, 100}, {At(2000, 5, 3), 83, 100, 100}});
        AddCar({{At(1999, 1, 1), 84, 100, 100}}, 3); // another page
        MakePane();
        QCOMPARE(Rows(List()), (QStringList{"2000/05/03|83|10.0|100", "2000/05/03 12:34:00|81|10.0|100",
                                            "2000/05/03 9:05:00|80|10.0|100", "無効な日時|82|10.0|100"}));
        // An added row takes its place among them.
        Shown shown;
        const auto answer = AnswerRecord(
            shown, {{"year", "2000"}, {"month", "5"}, {"day", "3"}, {"hour", "10"}, {"minute", "0"}, {"yen", "99"}});
        QTest::mouseClick(Button(*m_pane, QStringLiteral("追加")), Qt::LeftButton);
        QCOMPARE(Cell(List(), 1, 0), QStringLiteral("2000/05/03 10:00:00"));
    }

    void iconsFollowTheReferencePrice() {
        AddCar({{At(2000, 5, 1), 86, 100, 100}, {At(2000, 5, 2), 85, 100, 100}, {At(2000, 5, 3), 84, 100, 100}});
        MakePane();
        QTreeView& list = List();
        const QColor dearer = IconColour(list, 0, {3, 8});
        const QColor cheaper = IconColour(list, 2, {3, 8});
        QVERIFY2(dearer.red() > 180 && dearer.blue() < 100, qPrintable(dearer.name()));
        QVERIFY2(cheaper.blue() > 180 && cheaper.red() < 100, qPrintable(cheaper.name()));
        QCOMPARE(IconColour(list, 1, {8, 8}).alpha(), 0); // a ring, open in the middle
        QVERIFY(IconColour(list, 1, {8, 3}).alpha() > 0);
        // A new reference price shows at the next refill.
        m_doc->settings.refPrice = 86;
        m_pane->Refill();
        QCOMPARE(IconColour(list, 0, {8, 8}).alpha(), 0);
    }

    void aHiddenPaneFillsOnceWhenItIsShown() {
        AddCar({{At(2000, 5, 1), 80, 100, 100}});
        m_pane = std::make_unique<CDlgNenpiList>(*m_doc);
        m_view.pane = m_pane.get();
        QSignalSpy fills(List().model(), &QAbstractItemModel::modelReset);
        for (int change = 0; change < 3; ++change) m_doc->RefreshNenpiLists();
        AddCar({{At(2000, 5, 2), 81, 100, 100}});
        QCOMPARE(fills.count(), 0);
        QCOMPARE(RowCount(List()), 0);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        QCOMPARE(fills.count(), 1);
        QCOMPARE(Rows(List()), (QStringList{"2000/05/01|80|10.0|100", "2000/05/02|81|10.0|100"}));
        // Shown again without a change in between: nothing to refill.
        m_pane->hide();
        m_pane->show();
        QCOMPARE(fills.count(), 1);
        // A change while shown refills at once.
        m_doc->RefreshNenpiLists();
        QCOMPARE(fills.count(), 2);
    }

    void listShowsItsFourColumns() {
        MakePane();
        QTreeView& list = List();
        QStringList heads;
        for (int column = 0; column < list.model()->columnCount(); ++column)
            heads << list.model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(heads, (QStringList{"給油日", "単価", "量", "走行km"}));
        QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // As the list's delegate lays out a cell: the date with its icon. A
    // column narrower than that shows the date cut short with "…".
    void theLongestDateAndEveryHeadFitTheirColumns() {
        AddCar({{At(2026, 12, 21, 10, 0), 165, 555, 12345}});
        MakePane();
        QCOMPARE(CutShortInRowZero(List()), QString());
    }

    // With more rows than the list shows, its scroll bar takes room: the four
    // columns still fit beside it, in the pane's font or a smaller one, and
    // no head or date is cut.
    void columnsFitBesideTheScrollBar_data() {
        QTest::addColumn<double>("points");
        QTest::newRow("the dialogs' font") << 9.0;
        QTest::newRow("a large font") << 12.0;
    }
    void columnsFitBesideTheScrollBar() {
        QFETCH(double, points);
        CNenpi& car = test_support::AddCar(*m_doc, 2);
        for (int day = 1; day <= 28; ++day)
            test_support::AddRefuelling(car, {At(2026, 12, day, 18, 30), 165, 555, 12345});
        MakePane();
        QFont font = m_pane->font();
        font.setPointSizeF(points);
        m_pane->setFont(font);
        QTreeView& list = List();
        QTRY_VERIFY(list.verticalScrollBar()->isVisible());
        QVERIFY(!list.horizontalScrollBar()->isVisible());
        const QHeaderView& header = *list.header();
        QVERIFY(header.sectionViewportPosition(3) + header.sectionSize(3) <= list.viewport()->width());
        QVERIFY(list.font().pointSizeF() <= points);
        QVERIFY(list.font().pointSizeF() >= 7.5); // small, but still read
        QCOMPARE(CutShortInRowZero(list), QString());
        QCOMPARE(Cell(list, 0, 0), QStringLiteral("2026/12/01 18:30:00"));
    }

    // A hidden pane measures nothing: a font it is given then is fitted when
    // it shows, in a pane wide enough for that font's columns unshrunk.
    void aFontGivenWhileHiddenIsFittedWhenShown_data() {
        QTest::addColumn<double>("points");
        QTest::newRow("smaller") << 8.0;
        QTest::newRow("larger") << 12.0;
    }
    void aFontGivenWhileHiddenIsFittedWhenShown() {
        QFETCH(double, points);
        AddCar({{At(2026, 12, 21, 10, 0), 165, 555, 12345}});
        MakePane();
        m_pane->resize(600, 307);
        QTRY_COMPARE(List().font().pointSizeF(), m_pane->font().pointSizeF());
        m_pane->hide();
        QFont font = m_pane->font();
        font.setPointSizeF(points);
        m_pane->setFont(font);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        QTreeView& list = List();
        QCOMPARE(list.font().pointSizeF(), points);
        for (int column = 0; column < 4; ++column)
            QVERIFY(list.header()->sectionSize(column) >= list.header()->sectionSizeHint(column));
    }

    void paneFitsItsPlaceOnThePage() {
        MakePane();
        QVERIFY(m_pane->minimumSizeHint().width() <= m_pane->width());
        QVERIFY(m_pane->minimumSizeHint().height() <= m_pane->height());
        for (const QString& text : {QStringLiteral("追加"), QStringLiteral("編集"), QStringLiteral("削除")})
            QVERIFY(m_pane->rect().contains(Button(*m_pane, text)->geometry()));
        QVERIFY(List().height() > 200);
    }

    void everyControlIsNamedAndEnterDoesNothing() {
        AddCar({{At(2000, 5, 1), 86, 100, 100}});
        MakePane();
        QStringList names;
        for (QWidget* widget : m_pane->findChildren<QWidget*>())
            if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy()) names << probe::AccessibleName(widget);
        names.sort();
        QCOMPARE(names, (QStringList{"削除", "給油の記録", "編集", "追加"}));

        Shown shown;
        const auto answer = AnswerRecord(shown, {});
        ClickRow(0);
        QTest::keyClick(&List(), Qt::Key_Return);
        QTest::keyClick(&List(), Qt::Key_Escape);
        QTest::qWait(20);
        QCOMPARE(shown.opened, 0);
        QVERIFY(m_pane->isVisible());
    }

private:
    void AddCar(std::initializer_list<fuel::CNenpiEntry> entries, int page = 2) {
        test_support::AddCar(*m_doc, page, entries);
    }

    void MakePane() {
        m_pane = std::make_unique<CDlgNenpiList>(*m_doc);
        m_view.pane = m_pane.get();
        m_pane->resize(258, 307); // its place on the page
        m_pane->show();
        QApplication::setActiveWindow(m_pane.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    }

    QTreeView& List() const { return *m_pane->findChild<QTreeView*>(QStringLiteral("nenpiList")); }

    QPoint RowCentre(int row) const { return List().visualRect(List().model()->index(row, 0)).center(); }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, modifiers, RowCentre(row));
    }

    void DoubleClickRow(int row) {
        ClickRow(row);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(row));
    }

    std::unique_ptr<test_support::TestDoc> m_document;
    CVemoraDoc* m_doc = nullptr;
    PageViewStandIn m_view;
    std::unique_ptr<CDlgNenpiList> m_pane;
};

QTEST_MAIN(TestNenpiListPane)
#include "TestNenpiListPane.moc"
