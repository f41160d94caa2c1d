// Printing: one page at the fixed scale, about 6.8 inches wide at 300 and 600
// dpi, and a real PDF file from the printer path.
#include "model/VemoraDoc.h"
#include "platform/ScriptedPrompt.h"
#include "ui/PagePrinter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The smallest rectangle that holds every pixel drawn on a white sheet.
QRect DrawnExtent(const QImage& image) {
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) extent |= QRect(x, y, 1, 1);
    }
    return extent;
}

} // namespace

class TestPagePrinter : public QObject {
    Q_OBJECT
private slots:
    void init() { m_doc = std::make_unique<CVemoraDoc>(m_profile, m_prompt); }

    void pageIsAbout6Point8InchesWide_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }
    void pageIsAbout6Point8InchesWide() {
        QFETCH(int, dpi);
        m_doc->view.mode = Mode::schedule;
        // A sheet with the printer's metrics: 7 x 4.5 inches at dpi.
        QImage sheet(7 * dpi, 9 * dpi / 2, QImage::Format_RGB32);
        sheet.setDotsPerMeterX(qRound(dpi / 0.0254));
        sheet.setDotsPerMeterY(qRound(dpi / 0.0254));
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        ui::PaintPrintedPage(*m_doc, painter);
        painter.end();

        // The schedule page's outer frame, one unit wide on the lines x = 20,
        // x = 580 and y = 25, spans 561 units; the 590-unit page width follows.
        const QRect drawn = DrawnExtent(sheet);
        QVERIFY(!drawn.isEmpty());
        const double pixelsPerUnit = drawn.width() / 561.0;
        QVERIFY2(qAbs(pixelsPerUnit - 90.0 / (8000 / dpi)) < 0.02, qPrintable(QString::number(pixelsPerUnit)));
        const double inches = 590 * pixelsPerUnit / dpi;
        QVERIFY2(qAbs(inches - 6.8) < 0.05, qPrintable(QString::number(inches)));
        // Drawn from the top-left corner of the printable area.
        QVERIFY2(qAbs(drawn.left() - 19.5 * pixelsPerUnit) <= 1.5, qPrintable(QString::number(drawn.left())));
        QVERIFY2(qAbs(drawn.top() - 24.5 * pixelsPerUnit) <= 1.5, qPrintable(QString::number(drawn.top())));
    }

    void printsOnePdfPage() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(300);
        QVERIFY(ui::PrintPage(*m_doc, printer));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.contains("/Count 1"));
    }

    void printerThatCannotStartReportsFailure() {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/page.pdf"));
        QVERIFY(!ui::PrintPage(*m_doc, printer));
    }

private:
    CMemoryProfileStore m_profile;
    CScriptedPrompt m_prompt;
    std::unique_ptr<CVemoraDoc> m_doc;
};

QTEST_MAIN(TestPagePrinter)
#include "TestPagePrinter.moc"
