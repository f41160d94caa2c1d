// The dialogs' and the application's faces: an installed family that holds
// the Japanese glyphs itself, so that no text needs a fallback face, and the
// names of old when the IPA fonts are not installed.
#include "widgets/DialogSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QRawFont>
#include <QtTest>

namespace {

const QString kStandIn = QStringLiteral("IPAPGothic");

// Whether the face that font comes to, without fallbacks, has a glyph for
// every character of text.
bool DrawsItself(const QFont& font, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char32_t c : text.toUcs4())
        if (!raw.supportsCharacter(c)) return false;
    return raw.isValid();
}

} // namespace

class TestDialogFonts : public QObject {
    Q_OBJECT

private slots:
    void dialogFontIsTheInstalledStandIn() {
        const QFont font = ui::DialogFont();
        QCOMPARE(font.pointSize(), 9);
        if (!QFontDatabase::hasFamily(kStandIn)) {
            QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
            return;
        }
        QCOMPARE(font.family(), kStandIn);
        QVERIFY(DrawsItself(font, QStringLiteral("予定表 ﾒｰﾙ･携帯 OK")));
    }

    void menusShowJapaneseInTheApplicationFace() {
        const QFont platform = QApplication::font();
        const QFont application = ui::ApplicationFont();
        QCOMPARE(application.pointSizeF(), platform.pointSizeF());
        if (!QFontDatabase::hasFamily(kStandIn)) {
            QCOMPARE(application, platform);
            return;
        }
        QApplication::setFont(application);
        QMenu menu;
        const QString texts[] = {QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("ｶﾚﾝﾀﾞｰ操作(&C)"),
                                 QStringLiteral("予定表をiCalendar形式で出力(&I)...")};
        for (const QString& text : texts) {
            const QAction* action = menu.addAction(text);
            QVERIFY2(DrawsItself(menu.font(), action->text()), qPrintable(action->text()));
        }
        QApplication::setFont(platform);
    }
};

QTEST_MAIN(TestDialogFonts)
#include "TestDialogFonts.moc"
