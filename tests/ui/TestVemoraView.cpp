// The page view: the focus flag and the part of the page a focus change
// repaints, the scroll steps, the fuel panes, the mode switch, and a page
// drawn at the screen's scale.
#include "dialogs/DlgGraphKind.h"
#include "dialogs/DlgModeBar.h"
#include "dialogs/DlgNenpiList.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/ScriptedPrompt.h"
#include "render/Primitives.h"
#include "tests/support/NotificationLog.h"
#include "ui/VemoraView.h"

#include <QFocusEvent>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTreeView>

namespace {

// Keeps the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    // The recorder only sees events sent after it is made, so tests create it just before the
    // change they watch. Qt drops the filter when the recorder is destroyed, which lets it live in
    // a loop body.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        // Regions are united, so a repaint that arrives in several paint events is still compared
        // as one area.
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the event go on to the widget, which paints as usual.
        return false;
    }
};

// A COLORREF keeps red in its lowest byte, unlike a QRgb, so the channels are taken out one by
// one.
QColor Color(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void SendFocus(QWidget& widget, QEvent::Type type, Qt::FocusReason reason = Qt::OtherFocusReason) {
    // The event is sent directly and handled before sendEvent returns, so the flag can be checked
    // at once and no real window activation is needed.
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

class TestVemoraView : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh document and view, but the profile and the prompt are members that
    // live on: what one test stores in the profile is there for the next.
    void init() {
        m_doc = std::make_unique<CVemoraDoc>(m_profile, m_prompt);
        m_view = std::make_unique<CVemoraView>(*m_doc);
    }
    void cleanup() {
        // The view goes first, because it takes itself off the document's observers when destroyed
        // and needs the document alive for that.
        m_view.reset();
        m_doc.reset();
    }

    void focusSetsFlagAndRepaintsOnlyTheSelectionArea_data() {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("whole page") << QSize(640, 400) << QPoint(0, 0);
        QTest::newRow("scrolled") << QSize(300, 200) << QPoint(50, 40);
    }
    void focusSetsFlagAndRepaintsOnlyTheSelectionArea() {
        QFETCH(QSize, viewport);
        QFETCH(QPoint, scroll);
        m_view->ShowNenpiPanes(false); // the fuel mode's opaque panes are left out of a repaint
        ShowWithViewport(viewport);
        m_view->horizontalScrollBar()->setValue(scroll.x());
        m_view->verticalScrollBar()->setValue(scroll.y());
        QCOMPARE(m_view->scrollPosition(), scroll);
        // Paints still pending from showing and scrolling are let out here, otherwise the recorder
        // would count them as part of the focus change.
        QCoreApplication::processEvents();

        // The selection area is given in page coordinates, so it is shifted by the scroll position
        // and cut to the viewport. Unscrolled it stays at (20, 25), 560 x 320. Scrolled by (50,
        // 40) it runs from (-30, -15) to (530, 305), which covers the whole 300 x 200 viewport.
        const QRegion expected = QRegion(QRect(20, 25, 560, 320).translated(-scroll)) & m_view->viewport()->rect();
        // Losing the focus comes first because the flag starts at 1; that way both steps are real
        // changes.
        for (auto [type, flag] : {std::pair{QEvent::FocusOut, 0}, std::pair{QEvent::FocusIn, 1}}) {
            PaintRecorder recorder(m_view->viewport());
            SendFocus(*m_view, type);
            QCOMPARE(m_doc->view.viewFocused, flag);
            // A repaint is only requested by the focus change and arrives through the event loop,
            // so the test has to wait for it.
            QTRY_VERIFY(!recorder.painted.isEmpty());
            QCOMPARE(recorder.painted, expected);
        }
    }

    void openMenuKeepsTheFocusFlag() {
        // A popup takes the focus for a moment only, so the flag a new document starts with has to
        // survive; losing the active window does clear it.
        SendFocus(*m_view, QEvent::FocusOut, Qt::PopupFocusReason);
        QCOMPARE(m_doc->view.viewFocused, 1);
        SendFocus(*m_view, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCOMPARE(m_doc->view.viewFocused, 0);
    }

    void scrollStepsAndRanges() {
        ShowWithViewport(QSize(300, 200));
        m_view->OnInitialUpdate();
        const QScrollBar* h = m_view->horizontalScrollBar();
        const QScrollBar* v = m_view->verticalScrollBar();
        // The range is what the page, 590 x 370, has beyond the viewport: 290 across and 170 down.
        // The page steps of 295 and 185 are half the page, not half the viewport.
        QCOMPARE(h->maximum(), 590 - 300);
        QCOMPARE(v->maximum(), 370 - 200);
        QCOMPARE(h->pageStep(), 295);
        QCOMPARE(v->pageStep(), 185);
        QCOMPARE(h->singleStep(), 11);
        QCOMPARE(v->singleStep(), 7);
    }

    void initialUpdateHidesFuelPanesUnlessFuelMode_data() {
        QTest::addColumn<int>("mode");
        // Mode 7 lies outside the four known modes and must leave the fuel panes hidden like the
        // modes 0 to 2.
        for (int mode : {0, 1, 2, 3, 7}) QTest::addRow("mode %d", mode) << mode;
    }
    void initialUpdateHidesFuelPanesUnlessFuelMode() {
        QFETCH(int, mode);
        m_doc->view.mode = static_cast<Mode>(mode);
        // isVisible is true only when the parents are shown too, so without this the checks for
        // visible panes could not pass.
        m_view->show();
        m_view->OnInitialUpdate();
        QCOMPARE(m_view->nenpiListPane()->isVisible(), mode == 3);
        QCOMPARE(m_view->graphKindBar()->isVisible(), mode == 3);
        QVERIFY(m_view->modeBar()->isVisible());
    }

    void switchModeShowsPanesRemembersModeAndTellsMemo() {
        test_support::NotificationLog memo;
        m_doc->AddObserver(memo);
        m_view->show();
        m_view->OnInitialUpdate();
        // The sequence shows the fuel panes, hides them, repeats mode 2 and returns to 0. The
        // repeated 2 proves that switching to the current mode still tells the observers.
        for (int mode : {3, 2, 2, 0}) {
            // Emptied on each round, so the comparison below demands exactly one notification for
            // each switch.
            memo.received.clear();
            m_view->SwitchMode(static_cast<Mode>(mode));
            QCOMPARE(ModeNumber(m_doc->view.mode), mode);
            // The default of -1 is no mode, so an entry that was never written fails the check.
            QCOMPARE(m_profile.GetProfileInt(profile_names::kSettings, profile_names::kJoutai, -1), mode);
            QCOMPARE(m_view->nenpiListPane()->isVisible(), mode == 3);
            QCOMPARE(m_view->graphKindBar()->isVisible(), mode == 3);
            QCOMPARE(memo.received, std::vector<std::string>{test_support::Memo(static_cast<Mode>(mode))});
        }
        // Changing the mode is a matter of settings and must not mark the document as changed.
        QVERIFY(!m_doc->IsModified());
        // The log is a local object while the document lives until cleanup, so it has to be taken
        // off before it goes out of scope.
        m_doc->RemoveObserver(memo);
    }

    void anOpenedFileFillsTheFuelPaneOnceAndOnlyWhenItIsShown_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("fuel") << 3;
        QTest::newRow("schedule") << 0;
    }
    void anOpenedFileFillsTheFuelPaneOnceAndOnlyWhenItIsShown() {
        QFETCH(int, mode);
        m_doc->view.mode = static_cast<Mode>(mode);
        m_view->show();
        m_view->OnInitialUpdate();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        auto* list = m_view->nenpiListPane()->findChild<QTreeView*>(QStringLiteral("nenpiList"));
        // A reset of the list's model counts as one fill. The spy starts after the first update,
        // so the fill that may belong to it is not counted.
        QSignalSpy fills(list->model(), &QAbstractItemModel::modelReset);
        // As an opened file: the document tells its views, then they are updated.
        m_doc->RefreshNenpiLists();
        m_view->OnInitialUpdate();
        // In fuel mode the notification and the update together may fill the list only once; in
        // schedule mode the work is put off.
        QCOMPARE(fills.count(), mode == 3 ? 1 : 0);
        m_view->SwitchMode(Mode::fuel);
        // Switching to fuel makes the fill that was put off, so the count goes from 0 to 1. If the
        // pane was already filled it stays at 1.
        QCOMPARE(fills.count(), 1);
        m_view->SwitchMode(Mode::schedule); // the mode the profile keeps for the next test
    }

    void fuelListChangeRepaintsThePage() {
        // With the panes hidden, nothing opaque is cut out of the region, and the whole viewport
        // can be expected.
        m_view->ShowNenpiPanes(false);
        ShowWithViewport(QSize(640, 400));
        QCoreApplication::processEvents();
        PaintRecorder recorder(m_view->viewport());
        m_doc->RefreshNenpiLists();
        QTRY_VERIFY(!recorder.painted.isEmpty());
        QCOMPARE(recorder.painted, QRegion(m_view->viewport()->rect()));
    }

    void paintsThePageUnderTheScrollPosition() {
        ShowWithViewport(QSize(640, 400));
        // This unscrolled picture is the reference for the scrolled one: the viewport holds the
        // whole page.
        const QImage whole = m_view->viewport()->grab().toImage();
        QCOMPARE(whole.pixelColor(30, 30), Color(render::kHeadBlue));
        ShowWithViewport(QSize(300, 200));
        m_view->horizontalScrollBar()->setValue(50);
        m_view->verticalScrollBar()->setValue(40);
        // Scrolled by (50, 40), each pixel has to equal the one that far right and down in the
        // reference, so drawing and scrolling must agree exactly.
        QCOMPARE(m_view->viewport()->grab().toImage(), whole.copy(50, 40, 300, 200));
    }

    void highDensityScreenGetsASharpPage() {
        m_doc->view.mode = Mode::fuel; // the page label is text in a known place: (530, 10)
        ShowWithViewport(QSize(640, 400));
        QImage image(1280, 800, QImage::Format_RGB32);
        // With a ratio of 2, the 1280 x 800 pixels stand for the viewport's 640 x 400 units. It is
        // set before rendering so that the painter draws at that scale.
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        m_view->viewport()->render(&image);
        // A page blown up from 590 x 370 pixels would be made of 2 x 2 blocks
        // of one colour; drawn at the screen's scale the text's edges are not.
        int mixedBlocks = 0;
        // The label's area, x 530 to 575 and y 10 to 24, is walked in device pixels. Steps of 2
        // from even starts keep to the grid an enlarged page would have, giving 45 x 14 = 630
        // blocks.
        for (int y = 2 * 10; y < 2 * 24; y += 2)
            for (int x = 2 * 530; x < 2 * 575; x += 2) {
                const QRgb p = image.pixel(x, y);
                // A block is mixed as soon as one of its other three pixels differs from the top
                // left one.
                if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                    ++mixedBlocks;
            }
        QVERIFY2(mixedBlocks > 10, qPrintable(QString::number(mixedBlocks)));
    }

    void alwaysOnTopAppliedAtInitialUpdate() {
        m_view->show();
        m_view->OnInitialUpdate();
        QVERIFY(!m_view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        m_doc->settings.alwaysOnTop = 1;
        m_view->OnInitialUpdate();
        QVERIFY(m_view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a widget when its window flags are changed, so this proves that the view was
        // shown again afterwards.
        QVERIFY(m_view->isVisible());
    }

    void clickShowsTheNewSelectionBeforeAnyRepaintOfThePage() {
        // May 2000 begins on a Monday, in column 1 of row 0. That puts day 3 in column 3 and day
        // 15 two rows below the first, in column 1.
        m_doc->view.calYear = 2000;
        m_doc->view.calMonth = 5;
        m_doc->view.calDay = 3;
        ShowWithViewport(QSize(640, 400));
        m_view->OnInitialUpdate(); // the schedule: no fuel list over the cells
        m_view->setFocus();
        QCoreApplication::processEvents();
        // A corner of each cell that no text reaches: day 3 at column 3 of
        // row 0, day 15 at column 1 of row 2.
        const QPoint day3(335, 110), day15(175, 210);
        QCOMPARE(m_view->viewport()->grab().toImage().pixelColor(day3), Color(render::kSelectionGreen));

        // The recorder is made after the grab above, since grabbing makes the viewport paint as
        // well.
        PaintRecorder recorder(m_view->viewport());
        // The click falls inside the cell of day 15, away from the point whose colour is checked.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(140, 190));
        QCOMPARE(m_doc->view.calDay, 15);
        // Both cells have to be repainted, the new one and the one left. This is awaited before
        // the next grab, whose own painting would otherwise satisfy it.
        QTRY_VERIFY(recorder.painted.contains(day15) && recorder.painted.contains(day3));
        const QImage after = m_view->viewport()->grab().toImage();
        QCOMPARE(after.pixelColor(day15), Color(render::kSelectionGreen));
        QCOMPARE(after.pixelColor(day3), Color(render::kPageGrey));
    }

    void viewLeavesTheDocumentWhenDestroyed() {
        // The view from init is the only observer, so its going must leave the list empty; a
        // leftover entry would point to a destroyed view.
        QCOMPARE(m_doc->observers().size(), std::size_t(1));
        m_view.reset();
        QVERIFY(m_doc->observers().empty());
    }

    // The fuel page's panes share the room over the page with what it
    // draws: the list left of the graph's scale labels (from x 280), the
    // graph-kind bar over the graph (frame from y 90, right edge 565).
    void fuelPanesKeepClearOfEachOtherAndOfTheGraph() {
        m_doc->view.mode = Mode::fuel;
        m_view->OnInitialUpdate();
        ShowWithViewport(QSize(640, 400));
        const QRect list = m_view->nenpiListPane()->geometry();
        const QRect bar = m_view->graphKindBar()->geometry();
        QCOMPARE(list.topLeft(), QPoint(18, 51));
        QVERIFY(list.right() < 280);
        QVERIFY(!list.intersects(bar));
        // QRect::right() is the last column inside, left + width - 1, so 564 here means the edge
        // at 565.
        QCOMPARE(bar.right(), 564);
        QVERIFY(bar.bottom() < 90);
        QCOMPARE(bar.top(), list.top());
    }

    // A screen reader chooses a kind through the radio's own actions, which
    // tick it without a click: the graph follows all the same.
    void graphKindChosenThroughTheAccessibilityActionsRedraws() {
        m_doc->view.mode = Mode::fuel;
        m_view->OnInitialUpdate();
        ShowWithViewport(QSize(640, 400));
        const QList<QRadioButton*> radios = m_view->graphKindBar()->findChildren<QRadioButton*>();
        // The list is indexed by graph kind below, so the radios must be found in the order of
        // their kinds.
        QCOMPARE(radios.size(), 4);
        for (int kind : {3, 1}) {
            QAccessibleActionInterface* actions =
                QAccessible::queryAccessibleInterface(radios[kind])->actionInterface();
            QVERIFY(actions);
            // A radio may offer its tick as a toggle or as a press action, so the test takes
            // toggle where it is listed and press otherwise.
            const QString action = actions->actionNames().contains(QAccessibleActionInterface::toggleAction())
                                       ? QAccessibleActionInterface::toggleAction()
                                       : QAccessibleActionInterface::pressAction();
            PaintRecorder recorder(m_view->viewport());
            actions->doAction(action);
            QVERIFY(radios[kind]->isChecked());
            QCOMPARE(m_doc->view.graphKind, kind);
            QTRY_VERIFY(!recorder.painted.isEmpty());
        }
    }

    // A dark desktop: the panes on the page take its colours and stay
    // readable, while the page and the paper around it keep theirs.
    void darkPaletteReachesThePanesButNotThePaper() {
        // The palette belongs to the whole application and is kept so that it can be put back for
        // the tests that follow.
        const QPalette before = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 45));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(60, 60, 60));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        // The view is built anew under the dark palette. The new one is made before the old one is
        // destroyed, so for a moment both exist on the same document.
        m_view = std::make_unique<CVemoraView>(*m_doc);
        m_doc->view.mode = Mode::fuel;
        m_view->OnInitialUpdate();
        ShowWithViewport(QSize(700, 420)); // wider and taller than the page

        const CDlgGraphKind* bar = m_view->graphKindBar();
        QCOMPARE(bar->palette().color(bar->backgroundRole()), dark.color(QPalette::Window));
        for (const QRadioButton* radio : bar->findChildren<QRadioButton*>())
            QCOMPARE(radio->palette().color(radio->foregroundRole()), dark.color(QPalette::WindowText));
        const auto* list = m_view->nenpiListPane()->findChild<QTreeView*>();
        QCOMPARE(list->palette().color(QPalette::Base), dark.color(QPalette::Base));
        QCOMPARE(list->palette().color(QPalette::Text), dark.color(QPalette::Text));

        const QImage shot = m_view->viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(650, 400), QColor(Qt::white)); // the paper beyond the page
        QCOMPARE(shot.pixelColor(300, 200), Color(render::kPageGrey));
        QApplication::setPalette(before);
    }

private:
    // Gives the viewport, not the window, the wanted size, because the tests calculate in viewport
    // coordinates. It may be called again in one test to change the size of a view already shown.
    void ShowWithViewport(QSize size) {
        // Scroll bars that are always there take the same room at any size; if they came and went,
        // the difference measured below would not hold after the resize.
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_view->show();
        // The room taken by the frame and the scroll bars: if it were 17 x 17, a 300 x 200
        // viewport would need a view of 317 x 217.
        const QSize chrome = m_view->size() - m_view->viewport()->size();
        m_view->resize(size + chrome);
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QCOMPARE(m_view->viewport()->size(), size);
    }

    CMemoryProfileStore m_profile;
    CScriptedPrompt m_prompt;
    // The document is built on the profile and the prompt, and the view on the document. Members
    // are destroyed in reverse order, so this order of declaration keeps each alive for its user.
    std::unique_ptr<CVemoraDoc> m_doc;
    std::unique_ptr<CVemoraView> m_view;
};

QTEST_MAIN(TestVemoraView)
#include "TestVemoraView.moc"
