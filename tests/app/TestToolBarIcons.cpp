// The tool-bar pictures: one twice as large beside each, which a screen
// scaled 1.5 or 2 times draws instead of blowing up the small one, and
// strokes that stay visible on a dark tool bar as well as on a light one.
// The window's icon: every size drawn for itself.
#include "app/MainFrame.h"
#include "res/CommandTable.h"
#include "tests/support/qt/ShownFrame.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolBar>

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// How many pixels of the picture, laid on a ground of that colour, stand
// out from it.
int VisiblePixels(const QImage& picture, QColor ground) {
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(ground);
    QPainter(&shown).drawImage(0, 0, picture);
    int visible = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (std::abs(qGray(shown.pixel(x, y)) - qGray(ground.rgb())) > 60) ++visible;
    return visible;
}

} // namespace

class TestToolBarIcons : public test_support::FrameTest {
    Q_OBJECT

    static std::vector<QString> Paths() {
        std::vector<QString> paths;
        for (const res::Command& command : res::Commands())
            if (*command.icon) paths.push_back(Text(res::IconPath(command)));
        return paths;
    }

private slots:
    void init() { OpenFrame(); }
    void cleanup() { CloseFrame(); }

    void everyButtonHasATwiceAsLargePicture() {
        for (const res::Command& command : res::Commands()) {
            if (!*command.icon) continue;
            const QString path = Text(res::IconPath(command));
            const QIcon icon = frame->action(command.id)->icon();
            const QPixmap sharp = icon.pixmap(QSize(16, 15), 2.0);
            QCOMPARE(sharp.size(), QSize(32, 30));
            QCOMPARE(sharp.devicePixelRatio(), 2.0);
            // Drawn for its size, not the small one doubled.
            const QImage doubled = QImage(path).scaled(32, 30).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(sharp.toImage().convertToFormat(QImage::Format_ARGB32) != doubled, qPrintable(path));
        }
    }

    void theWindowIconHoldsEverySizeDrawnForItself() {
        const QIcon icon = frame->windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const QImage drawn(QStringLiteral(":/icons/vemora-%1.png").arg(size));
            QCOMPARE(icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    void everyPictureReadsOnADarkToolBarAsOnALightOne() {
        const QColor light(0xef, 0xef, 0xef), dark(0x2d, 0x2d, 0x2d);
        for (const QString& path : Paths()) {
            QString large = path;
            large.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
            for (const QString& picture : {path, large}) {
                const QImage image(picture);
                QVERIFY2(!image.isNull(), qPrintable(picture));
                const int onLight = VisiblePixels(image, light), onDark = VisiblePixels(image, dark);
                QVERIFY2(onDark * 2 >= onLight, qPrintable(QStringLiteral("%1: %2 pixels show on dark, %3 on light")
                                                               .arg(picture)
                                                               .arg(onDark)
                                                               .arg(onLight)));
            }
        }
    }
};

QTEST_MAIN(TestToolBarIcons)
#include "TestToolBarIcons.moc"
