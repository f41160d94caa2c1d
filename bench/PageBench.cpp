// Painting a page onto an image at scale 1, with 100,000 and 1,000,000
// records in the document, beside a bare text draw on the same image: the
// cost of a page must not grow with the number of records. A repaint draws
// its texts from the glyphs kept since the last paint; a first paint lays
// every text out.
#include "bench/LargeDocument.h"
#include "model/ScriptedDocument.h"
#include "page/PageComposition.h"
#include "platform/qt/QPainterDC.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>

namespace {

QImage PageImage() { return QImage(page::kPageSize.cx, page::kPageSize.cy, QImage::Format_RGB32); }

// One large document per size, built once.
CVemoraDoc& LargeDoc(int records) {
    static std::map<int, std::unique_ptr<CScriptedDocument>> docs;
    auto& d = docs[records];
    if (!d) {
        d = std::make_unique<CScriptedDocument>();
        bench::FillLargeDocument(d->doc, records);
    }
    return d->doc;
}

// The floor: one short line of Japanese text on the page image.
void BM_BareTextDraw(benchmark::State& state) {
    QImage image = PageImage();
    const QString text = QStringLiteral("打ち合わせ 10:00");
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawText(24, 85, text);
    }
}

// args: the mode, the number of records.
void BM_PaintPage(benchmark::State& state) {
    CVemoraDoc& doc = LargeDoc(static_cast<int>(state.range(1)));
    doc.view.mode = static_cast<Mode>(state.range(0));
    QImage image = PageImage();
    for (auto _ : state) {
        QPainter painter(&image);
        CQPainterDC dc(painter);
        page::DrawPage(dc, doc);
    }
}

// The same with no text laid out before, as the first paint of a page.
void BM_PaintPageFirstTime(benchmark::State& state) {
    CVemoraDoc& doc = LargeDoc(static_cast<int>(state.range(1)));
    doc.view.mode = static_cast<Mode>(state.range(0));
    QImage image = PageImage();
    for (auto _ : state) {
        CShapedTexts texts;
        QPainter painter(&image);
        CQPainterDC dc(painter, texts);
        page::DrawPage(dc, doc);
    }
}

} // namespace

BENCHMARK(BM_BareTextDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPage)
    ->ArgNames({"mode", "records"})
    ->ArgsProduct({{0, 1, 2, 3}, {100000, 1000000}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPageFirstTime)
    ->ArgNames({"mode", "records"})
    ->ArgsProduct({{0, 1, 2, 3}, {100000, 1000000}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallJapaneseFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
