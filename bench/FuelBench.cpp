// The fuel log at size: the fuel page painted, the list pane refilled, and
// each interaction on the fuel page with a large log (the change, the pane
// following it and the page repainted), on documents of 300 refuellings (one
// car), 10,000 (34 cars on one page, their refuellings interleaved, so the
// rows arrive out of order), 100,000 in date order over ten pages of 34 cars
// and 100,000 interleaved on one page (334 cars). Each case first checks that its
// document holds the refuellings it claims; what a case sets up or takes back
// between its timed steps is not timed.
#include "bench/LargeDocument.h"
#include "dialogs/DlgNenpiList.h"
#include "fuel/NenpiList.h"
#include "model/ScriptedDocument.h"
#include "page/PageComposition.h"
#include "platform/qt/QPainterDC.h"
#include "ui/VemoraView.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

// args: refuellings, cars per page, interleaved (1) or in date order (0).
using Shape = std::tuple<int, int, bool>;
Shape ShapeOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0};
}

// The refuellings of page 1.
int ShownRefuellings(const Shape& shape) {
    const auto [refuellings, carsPerPage, interleaved] = shape;
    return std::min(refuellings, carsPerPage * CNenpi::kStoredSlots);
}

// One fuel document per shape, built once, on page 1 of the fuel mode with
// the graph's "now" at the end of its log.
CVemoraDoc& FuelDoc(const Shape& shape) {
    static std::map<Shape, std::unique_ptr<CScriptedDocument>> docs;
    auto& d = docs[shape];
    if (!d) {
        d = std::make_unique<CScriptedDocument>();
        const auto [refuellings, carsPerPage, interleaved] = shape;
        bench::AddFuelLog(d->doc, refuellings, carsPerPage,
                          interleaved ? bench::FuelOrder::interleaved : bench::FuelOrder::byDate);
        d->doc.view.mode = Mode::fuel;
        d->doc.view.s_nenpipage = 1;
        d->doc.view.graphNow = bench::FuelLogEnd();
        d->doc.settings.refPrice = 165;
    }
    return d->doc;
}

// The document of the case, or an error when it does not hold what it claims.
CVemoraDoc* CheckedDoc(benchmark::State& state) {
    const Shape shape = ShapeOf(state);
    CVemoraDoc& doc = FuelDoc(shape);
    int all = 0;
    for (int page = 1; page <= 49; ++page) all += bench::RefuellingsOn(doc, page);
    const int shown = bench::RefuellingsOn(doc, doc.view.s_nenpipage);
    if (all != std::get<0>(shape) || shown != ShownRefuellings(shape)) {
        state.SkipWithError(("the document holds " + std::to_string(all) + " refuellings, " + std::to_string(shown) +
                             " of them on its page")
                                .c_str());
        return nullptr;
    }
    state.counters["refuellings"] = all;
    state.counters["onPage"] = shown;
    return &doc;
}

QImage PageImage() { return QImage(page::kPageSize.cx, page::kPageSize.cy, QImage::Format_RGB32); }

// A repaint of the fuel page, its texts laid out by the paints before.
void BM_PaintFuelPage(benchmark::State& state) {
    CVemoraDoc* doc = CheckedDoc(state);
    if (!doc) return;
    QImage image = PageImage();
    for (auto _ : state) {
        QPainter painter(&image);
        CQPainterDC dc(painter);
        page::DrawPage(dc, *doc);
    }
}

// Every row of the shown pane built again from the document.
void BM_RefillFuelPane(benchmark::State& state) {
    CVemoraDoc* doc = CheckedDoc(state);
    if (!doc) return;
    CDlgNenpiList pane(*doc);
    pane.resize(214, 307);
    pane.show();
    QCoreApplication::processEvents();
    for (auto _ : state) pane.Refill();
    state.counters["rows"] = pane.findChild<QTreeView*>()->model()->rowCount();
}

// The page view of a document, shown in the fuel mode with its panes.
struct ShownView {
    explicit ShownView(CVemoraDoc& doc) : view(doc) {
        view.resize(700, 480);
        view.show();
        view.OnInitialUpdate();
        view.SwitchMode(Mode::fuel);
        QCoreApplication::processEvents();
    }
    void Repaint() { view.viewport()->repaint(); }
    CVemoraView view;
};

// The refuelling that the edit and delete cases change: the last of the
// first car of the page.
fuel::CNenpiRowTexts ChangedRow(const CVemoraDoc& doc) {
    const CNenpi& car = *doc.records.nenpiList.begin();
    return fuel::MatchTexts(fuel::EntryAt(car, car.UsedEntries() - 1));
}

enum Interaction { switchToFuel, turnPage, addRefuelling, editRefuelling, deleteRefuelling };

// args: the interaction, then the shape. Each step is the change as the pane
// or the window makes it, the pane following it and the page repainted.
void BM_FuelInteraction(benchmark::State& state) {
    const Shape shape{static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), state.range(3) != 0};
    CVemoraDoc& doc = FuelDoc(shape);
    if (bench::RefuellingsOn(doc, 1) != ShownRefuellings(shape)) {
        state.SkipWithError("the document's page does not hold its refuellings");
        return;
    }
    ShownView shown(doc);
    CDlgNenpiList& pane = *shown.view.nenpiListPane();
    const auto interaction = static_cast<Interaction>(state.range(0));
    // A car with room for one more: the first of the page, short of its last slot.
    CNenpi& first = doc.records.nenpiList.GetHead();
    const int firstCount = first.count;
    if (interaction == addRefuelling) --first.count;
    doc.records.nenpiList.MarkChanged();
    const fuel::CNenpiEntry changed{bench::FuelLogEnd(), 170, 312, 420};
    int step = 0;
    for (auto _ : state) {
        switch (interaction) {
        case switchToFuel:
            state.PauseTiming();
            shown.view.SwitchMode(Mode::schedule);
            doc.RefreshNenpiLists(); // a change while the pane is hidden
            state.ResumeTiming();
            shown.view.SwitchMode(Mode::fuel);
            break;
        case turnPage: shown.view.TurnPage(step++ % 2); break; // forward, back
        case addRefuelling: pane.RecordRefuelling(changed); break;
        case editRefuelling: fuel::UpdateNenpiEntry(doc, ChangedRow(doc), changed); break;
        case deleteRefuelling: fuel::DeleteNenpiEntries(doc, {ChangedRow(doc)}); break;
        }
        shown.Repaint();
        if (interaction >= addRefuelling) {
            state.PauseTiming();
            shown.view.OnEditUndo();
            shown.Repaint();
            state.ResumeTiming();
        }
    }
    state.counters["onPage"] = bench::RefuellingsOn(doc, doc.view.s_nenpipage);
    first.count = firstCount;
    doc.records.nenpiList.MarkChanged();
    shown.view.SwitchMode(Mode::fuel);
    doc.view.s_nenpipage = 1;
}

void FuelShapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"refuellings", "carsPerPage", "interleaved"});
    b->Args({300, 34, 1});
    b->Args({10000, 34, 1});
    b->Args({100000, 34, 0});
    b->Args({100000, 334, 1});
}

void InteractionShapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"interaction", "refuellings", "carsPerPage", "interleaved"});
    for (int interaction = switchToFuel; interaction <= deleteRefuelling; ++interaction) {
        b->Args({interaction, 10000, 34, 1});
        b->Args({interaction, 100000, 34, 0});
        b->Args({interaction, 100000, 334, 1});
    }
}

} // namespace

BENCHMARK(BM_PaintFuelPage)->Apply(FuelShapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefillFuelPane)->Apply(FuelShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuelInteraction)->Apply(InteractionShapes)->Unit(benchmark::kMillisecond);
