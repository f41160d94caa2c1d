// The fuel page of six months of refuellings drawn on an image in each graph
// kind. With VEMORA_FUEL_PNG_DIR set, the four pictures are written there
// (fuel-page-kind0.png .. fuel-page-kind3.png).
#include "fuel/NenpiGraph.h"
#include "platform/qt/QPainterDC.h"
#include "render/PageFrame.h"
#include "render/Primitives.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "test_fuel_image";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

class FuelPageImage : public ::testing::Test {
protected:
    FuelPageImage() {
        App();
        doc.view.graphNow = CDateTime(2024, 6, 30, 12, 0, 0);
        CNenpi& car = test_support::AddCar(doc, 1);
        car.carName = SystemText("ﾌﾟﾘｳｽ");
        // A refuelling every nine to twelve days from seven months back.
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
        };
        for (double age = 205.0; age > 2.0; age -= 9 + next(4)) {
            const CDateTime date(doc.view.graphNow.value() - age + next(60) / 1440.0, CDateTime::valid);
            const int yen = 160 + next(17);
            const int ryou = 280 + next(150);
            test_support::AddRefuelling(car, {date, yen, ryou, ryou / 10 * (12 + next(6)) + next(10)});
        }
    }

    // The page as the view paints it in the fuel mode.
    QImage Draw(int kind) {
        doc.view.graphKind = kind;
        QImage image(590, 370, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CQPainterDC dc(painter);
        render::FillBox(dc, 20, 25, 580, 50, render::kHeadBlue);
        render::FillBox(dc, 20, 50, 580, 365, render::kPageGrey);
        render::DrawNenpiFrame(dc, doc);
        fuel::DrawNenpiPage(dc, doc);
        painter.end();
        return image;
    }

    test_support::TestDoc scripted;
    CVemoraDoc& doc = scripted.doc;
};

// How many pixels of a column between two heights are black.
int BlackPixels(const QImage& image, int x, int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) n += image.pixel(x, y) == qRgb(0, 0, 0);
    return n;
}

TEST_F(FuelPageImage, BarsStandInTheGraphOfEveryKind) {
    const QByteArray dir = qgetenv("VEMORA_FUEL_PNG_DIR");
    for (int kind = 0; kind < 4; ++kind) {
        const QImage image = Draw(kind);
        int barColumns = 0;
        for (int x = 342; x < 565; ++x) barColumns += BlackPixels(image, x, 180, 289) > 0;
        EXPECT_GE(barColumns, 15) << kind;                             // about seventeen refuellings in six months
        EXPECT_EQ(image.pixel(400, 210), qRgb(200, 200, 200)) << kind; // the grid
        EXPECT_EQ(BlackPixels(image, 320, 91, 290), 199) << kind;      // the frame's left line
        if (!dir.isEmpty()) {
            const QString file = QString::fromUtf8(dir) + QStringLiteral("/fuel-page-kind%1.png").arg(kind);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
        }
    }
}

} // namespace
