// One printer set-up for every way of printing: the menu's printer and the
// printers the command line makes for its print switches print the page at
// the same size, whatever resolution the printer started with.
#include "ModalAnswer.h"
#include "model/VemoraDoc.h"
#include "platform/ScriptedPrompt.h"
#include "ui/PagePrinter.h"
#include "ui/VemoraView.h"

#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

#include <memory>

namespace {

// How a printer came to be before the set-up.
enum class Made { menu, commandLine, driverAt300, driverAt1200 };

std::unique_ptr<QPrinter> MakePrinter(Made made) {
    switch (made) {
    case Made::menu: return std::make_unique<QPrinter>();
    case Made::commandLine: return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    case Made::driverAt300:
    case Made::driverAt1200: {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setResolution(made == Made::driverAt300 ? 300 : 1200);
        return printer;
    }
    }
    return nullptr;
}

// The width in inches of the schedule page printed on a sheet with a
// printer's resolution: its outer frame spans 561 of the page's 590 units.
double PrintedWidthInches(const CVemoraDoc& doc, int dpi) {
    QImage sheet(8 * dpi, 5 * dpi, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(dpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(dpi / 0.0254));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    ui::PaintPrintedPage(doc, painter);
    painter.end();

    int left = sheet.width(), right = -1;
    for (int y = 0; y < sheet.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) left = qMin(left, x), right = qMax(right, x);
    }
    if (right < left) return 0;
    return (right - left + 1) / 561.0 * 590 / dpi;
}

} // namespace

Q_DECLARE_METATYPE(Made)

class TestPrinterSetUp : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_doc = std::make_unique<CVemoraDoc>(m_profile, m_prompt);
        m_doc->view.mode = Mode::schedule;
    }

    void everyPrinterPrintsTheSameSize_data() {
        QTest::addColumn<Made>("made");
        QTest::newRow("menu") << Made::menu;
        QTest::newRow("command line") << Made::commandLine;
        QTest::newRow("driver at 300 dpi") << Made::driverAt300;
        QTest::newRow("driver at 1200 dpi") << Made::driverAt1200;
    }
    void everyPrinterPrintsTheSameSize() {
        QFETCH(Made, made);
        const auto printer = MakePrinter(made);
        ui::SetUpPrinter(*printer);
        QCOMPARE(printer->logicalDpiX(), ui::kPrintResolution);
        QCOMPARE(printer->logicalDpiY(), ui::kPrintResolution);
        const double inches = PrintedWidthInches(*m_doc, printer->logicalDpiX());
        QVERIFY2(qAbs(inches - 6.8) < 0.05, qPrintable(QString::number(inches)));
    }

    // The fault the set-up removes: left at its own resolution, a 1200-dpi
    // printer prints the page noticeably wider.
    void aPrinterLeftAtItsOwnResolutionPrintsWider() {
        const auto printer = MakePrinter(Made::driverAt1200);
        const double inches = PrintedWidthInches(*m_doc, printer->logicalDpiX());
        QVERIFY2(qAbs(inches - 7.4) < 0.05, qPrintable(QString::number(inches)));
    }

    // The print preview of the menu shows the view's own printer.
    void menuPrinterIsSetUpLikeTheCommandLines() {
        CVemoraView view(*m_doc);
        int menuDpi = 0;
        ModalAnswer<QPrintPreviewDialog> answer([&](QPrintPreviewDialog& dialog) {
            menuDpi = dialog.printer()->logicalDpiX();
            dialog.reject();
        });
        view.OnFilePrintPreview();

        const auto commandLine = MakePrinter(Made::commandLine);
        ui::SetUpPrinter(*commandLine);
        QCOMPARE(menuDpi, commandLine->logicalDpiX());
    }

private:
    CMemoryProfileStore m_profile;
    CScriptedPrompt m_prompt;
    std::unique_ptr<CVemoraDoc> m_doc;
};

QTEST_MAIN(TestPrinterSetUp)
#include "TestPrinterSetUp.moc"
