// The help window by keyboard: it opens on its contents and Escape closes it,
// as it closes every dialog.
#include "app/HelpWindow.h"

#include <QTest>
#include <QTextBrowser>

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void escapeClosesTheWindow() {
        CHelpWindow help;
        help.ShowContents();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        auto* browser = help.findChild<QTextBrowser*>();
        QVERIFY(browser);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        browser->setFocus();
        QTest::keyClick(browser, Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }
};

QTEST_MAIN(TestHelpWindow)
#include "TestHelpWindow.moc"
