// The main window's placement in "Window size": written when the window
// closes, restored at its first activation.
#include "tests/support/UnattendedDocument.h"
#include "model/SettingsStore.h"
#include "app/MainFrame.h"
#include "app/PersistentFrame.h"
#include "app/RecentFileList.h"
#include "app/WindowPlacement.h"

#include <QScreen>
#include <QTest>
#include <QToolBar>

using namespace profile_names;

namespace {

// Returns the rectangle text exactly as the profile holds it, so a test can check the written
// format without going through ParsePlacementRect. The default is an empty string, so an entry
// that was never written cannot match an expected rectangle.
std::string StoredRect(CMemoryProfileStore& profile) {
    return std::string(profile.GetProfileString(kWindowSize, kRect, CString()).bytes());
}

} // namespace

// Each round trip uses two frames on one profile: the first writes its placement while closing,
// the second reads it back in its first ActivateFrame. The profile is the only thing the two
// share, so whatever the second frame restores must have been stored there. The earlier tests
// check the text format and the screen rules on plain rectangles, without opening a window.
class TestWindowPlacement : public QObject {
    Q_OBJECT

    CMemoryProfileStore profile;

    // Opens a frame as the program does, lets setUp place it, and closes it.
    template <class SetUp>
    void CloseFrameAfter(SetUp setUp) {
        // The frame lives only inside this helper, so it is closed and destroyed before the caller
        // reads the profile or opens the next frame. ActivateFrame comes before setUp, since it
        // applies the stored placement and would otherwise override what setUp chose.
        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        setUp(frame);
        QVERIFY(frame.close());
    }

private slots:
    // Qt Test runs this before every test function and every data row, so no placement leaks from
    // one case into the next.
    void init() { profile = CMemoryProfileStore(); }

    // The four fields are left, top, right and bottom, with right and bottom one past the last
    // pixel: 12 + 640 gives 0652 and 34 + 480 gives 0514. A minus sign counts towards the four
    // places, as in -300, and longer values such as -1280 are written in full.
    void rectTextHasFourDigitFieldsAndReadsBack_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::newRow("on the primary screen") << QRect(12, 34, 640, 480) << "0012 0034 0652 0514";
        QTest::newRow("left of the primary screen") << QRect(-300, 20, 640, 480) << "-300 0020 0340 0500";
        QTest::newRow("far away") << QRect(-1280, -1100, 1000, 700) << "-1280 -1100 -280 -400";
    }
    void rectTextHasFourDigitFieldsAndReadsBack() {
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatPlacementRect(rect)), text);
        QCOMPARE(ParsePlacementRect(text.toStdString()), std::optional<QRect>(rect));
    }

    void unusableRectTextsAreNotTaken_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("three numbers") << "0012 0034 0652";
        // Left and right are both 100, which leaves a width of 0.
        QTest::newRow("no width") << "0100 0100 0100 0500";
        QTest::newRow("not numbers") << "abcd efgh ijkl mnop";
    }
    void unusableRectTextsAreNotTaken() {
        QFETCH(QString, text);
        QCOMPARE(ParsePlacementRect(text.toStdString()), std::nullopt);
    }

    // In the first row each edge fits an int but the width, 2147483647 + 2147483648 = 4294967295,
    // does not. The other rows hold a single edge one beyond the upper or lower limit.
    void rectTextsBeyondIntRangeAreNotTaken_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("width past int") << "-2147483648 -2147483648 2147483647 2147483647";
        QTest::newRow("edge past int") << "0 0 2147483648 100";
        QTest::newRow("edge below int") << "-2147483649 0 100 100";
    }
    void rectTextsBeyondIntRangeAreNotTaken() {
        QFETCH(QString, text);
        QCOMPARE(ParsePlacementRect(text.toStdString()), std::nullopt);
    }

    // Against a desktop of a 1920x1080 screen whose task bar takes 40 pixels,
    // and a 1280x1024 one to its right.
    void placementsAgainstTheScreens_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("expected");
        const QRect fallback(0, 0, 640, 480);
        QTest::newRow("on the first screen") << "0012 0034 0652 0514" << QRect(12, 34, 640, 480);
        QTest::newRow("on the second screen") << "2000 0100 2800 0700" << QRect(2000, 100, 800, 600);
        // From 1800 to 2400, 120 pixels lie on the first screen and 480 on the second; spanning
        // two work areas is no reason to refuse.
        QTest::newRow("across both") << "1800 0100 2400 0700" << QRect(1800, 100, 600, 600);
        QTest::newRow("partly off the left edge") << "-300 0040 0300 0440" << QRect(-300, 40, 600, 400);
        QTest::newRow("as large as the work area") << "0000 0000 1920 1040" << QRect(0, 0, 1920, 1040);
        QTest::newRow("far right and below") << "50000 50000 50800 50600" << fallback;
        QTest::newRow("far left and above") << "-5000 -5000 -4200 -4400" << fallback;
        // The top edge, 1040, is where the work area ends, so the two share no pixel. The next row
        // does the same on the left, its right edge being 0.
        QTest::newRow("under the task bar only") << "0100 1040 0700 1080" << fallback;
        QTest::newRow("touching the edge only") << "-800 0100 0000 0700" << fallback;
        // One pixel more than the 1920 available is already too wide, while the exact fit above is
        // accepted. The next row tests the height the same way, with 1041 against 1040.
        QTest::newRow("wider than its screen") << "0000 0000 1921 0500" << fallback;
        QTest::newRow("taller than its screen") << "0000 0000 0500 1041" << fallback;
        QTest::newRow("huge") << "0 0 100000 100000" << fallback;
        QTest::newRow("the whole int range") << "-2147483647 -2147483647 2147483647 2147483647" << fallback;
        QTest::newRow("overflowing") << "-2147483648 -2147483648 2147483647 2147483647" << fallback;
    }
    void placementsAgainstTheScreens() {
        QFETCH(QString, text);
        QFETCH(QRect, expected);
        profile.WriteProfileString(kWindowSize, kRect, CString(text.toStdString()));
        profile.WriteProfileInt(kWindowSize, kMax, 1);
        const QList<QRect> areas{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 984)};
        const CWindowPlacement placement = ReadWindowPlacement(profile, areas);
        QCOMPARE(placement.normal, expected);
        // A row counts as saved when its expected rectangle differs from the default one, so a row
        // that should be accepted must not use the default rectangle.
        QCOMPARE(placement.saved, expected != CWindowPlacement().normal); // a refused one is placed by the system
        QVERIFY(placement.maximized);                                     // the state stays whatever the rectangle
    }

    void placementOffEveryScreenOpensTheWindowWhereItIsSeen() {
        profile.WriteProfileString(kWindowSize, kRect, CString("50000 50000 50800 50600"));
        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        QCOMPARE(frame.size(), QSize(640, 480));
        QVERIFY(frame.screen()->availableGeometry().intersects(frame.frameGeometry()));
    }

    void nothingSavedOpensAt640By480() {
        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        QCOMPARE(frame.size(), QSize(640, 480));
        // Placed by the window manager, with its frame on screen.
        QVERIFY(frame.screen()->availableGeometry().contains(frame.frameGeometry()));
        QVERIFY(!frame.isMaximized() && !frame.isMinimized());
    }

    void normalWindowWritesAndRestoresItsRect() {
        CloseFrameAfter([](CPersistentFrame& frame) { frame.setGeometry(12, 34, 640, 480); });
        QCOMPARE(StoredRect(profile), std::string("0012 0034 0652 0514"));
        // The default of -1 tells a written 0 from an entry that is missing.
        QCOMPARE(profile.GetProfileInt(kWindowSize, kIcon, -1), 0);
        QCOMPARE(profile.GetProfileInt(kWindowSize, kMax, -1), 0);

        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        QCOMPARE(frame.geometry(), QRect(12, 34, 640, 480));
    }

    void windowLeftOfThePrimaryScreenSurvives() {
        CloseFrameAfter([](CPersistentFrame& frame) { frame.setGeometry(-300, 40, 600, 400); });
        QCOMPARE(StoredRect(profile), std::string("-300 0040 0300 0440"));
        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        // Only the position is compared here; the size is left open.
        QCOMPARE(frame.geometry().topLeft(), QPoint(-300, 40));
    }

    void maximisedWindowReopensMaximisedOverItsNormalRect() {
        CloseFrameAfter([](CPersistentFrame& frame) {
            frame.setGeometry(12, 34, 640, 480);
            frame.showMaximized();
        });
        // The stored rectangle is the one set before maximising, not the area the maximised window
        // covers.
        QCOMPARE(StoredRect(profile), std::string("0012 0034 0652 0514"));
        QCOMPARE(profile.GetProfileInt(kWindowSize, kMax, -1), 1);
        QCOMPARE(profile.GetProfileInt(kWindowSize, kIcon, -1), 0);

        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        QVERIFY(frame.isMaximized());
        frame.showNormal();
        // A window system may apply the restored geometry late, so this polls until it matches or
        // times out.
        QTRY_COMPARE(frame.geometry(), QRect(12, 34, 640, 480));
    }

    // Both flags are stored as 1, because minimising a maximised window keeps its maximised state.
    // That is what lets the reopened window return to maximised instead of to its normal size.
    void minimisedFromMaximisedReopensMinimisedAndRestoresMaximised() {
        CloseFrameAfter([](CPersistentFrame& frame) {
            frame.setGeometry(12, 34, 640, 480);
            frame.showMaximized();
            frame.showMinimized();
        });
        QCOMPARE(profile.GetProfileInt(kWindowSize, kIcon, -1), 1);
        QCOMPARE(profile.GetProfileInt(kWindowSize, kMax, -1), 1);

        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        QVERIFY(frame.isMinimized());
        QVERIFY(frame.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(!frame.isActiveWindow());
        // While the window is minimised, geometry() need not be the normal rectangle, so
        // normalGeometry() is asked.
        QCOMPARE(frame.normalGeometry(), QRect(12, 34, 640, 480));

        frame.ActivateFrame(); // a later activation, as a second start asks for
        QVERIFY(!frame.isMinimized());
        QVERIFY(frame.isMaximized());
    }

    // The counterpart of the case above: with the maximised flag at 0, the second activation must
    // bring back the plain rectangle.
    void minimisedFromNormalRestoresNormal() {
        CloseFrameAfter([](CPersistentFrame& frame) {
            frame.setGeometry(12, 34, 640, 480);
            frame.showMinimized();
        });
        QCOMPARE(profile.GetProfileInt(kWindowSize, kIcon, -1), 1);
        QCOMPARE(profile.GetProfileInt(kWindowSize, kMax, -1), 0);

        CPersistentFrame frame(profile);
        frame.ActivateFrame();
        QVERIFY(frame.isMinimized());
        frame.ActivateFrame();
        QVERIFY(!frame.isMinimized() && !frame.isMaximized());
        QCOMPARE(frame.geometry(), QRect(12, 34, 640, 480));
    }

    void toolBarStartsOnTheLeftAndKeepsWhereTheUserMovedIt() {
        test_support::TestDoc t;
        // Both frames below use this document and list, in place of the fixture's own profile.
        CRecentFileList recent(t.profile);
        {
            // The inner block destroys the first frame before the second is built. Checking the
            // left side first shows that the top position found later is not merely the default.
            CMainFrame frame(t.doc, recent);
            frame.ActivateFrame();
            QCOMPARE(frame.toolBarArea(frame.toolBar()), Qt::LeftToolBarArea);
            // For a tool bar the window already holds, addToolBar moves it to the given area,
            // which stands in for the user's drag.
            frame.addToolBar(Qt::TopToolBarArea, frame.toolBar());
            QVERIFY(frame.close());
        }
        CMainFrame frame(t.doc, recent);
        frame.ActivateFrame();
        QCOMPARE(frame.toolBarArea(frame.toolBar()), Qt::TopToolBarArea);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "TestWindowPlacement.moc"
