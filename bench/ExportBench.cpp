// The exports of a large document, each written to a sink that only counts
// the bytes, so that what is timed is the making of the file and not the
// disk (the lines, for the checks, are counted in an export after the
// timing): the schedule as iCalendar, the address book as vCard and the text
// export with 100,000 and 1,000,000 records, the fuel log as CSV with 10,000
// and 100,000 refuellings. The iCalendar export of 1,000,000 records is also
// timed with a given number of workers (1 is the calling thread alone), to
// show how it grows with them. The documents are built before the timing
// starts.
#include "bench/ByteCountingSink.h"
#include "bench/LargeDocument.h"
#include "bench/RecordCount.h"
#include "export/ExportCommand.h"
#include "export/ICalendarExport.h"
#include "model/ScriptedDocument.h"
#include "model/TextExport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Counts the lines too, for the checks of what an export holds, made once
// outside the timing.
class CLineCountingSink final : public CByteSink {
public:
    void Write(std::string_view bytes) override {
        m_lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    std::size_t lines() const { return m_lines; }

private:
    std::size_t m_lines = 0;
};

using bench::LargeRecords;

// Cars with full fuel pages, refuellings in all.
const CDocumentRecords& FuelRecords(int refuellings) {
    static std::map<int, std::unique_ptr<CScriptedDocument>> documents;
    auto& d = documents[refuellings];
    if (!d) {
        d = std::make_unique<CScriptedDocument>();
        static const CString car = SystemText("軽トラック");
        for (int page = 1; refuellings > 0; ++page) {
            auto n = std::make_unique<CNenpi>();
            n->carName = car;
            n->page = page;
            n->count = std::min(refuellings, CNenpi::kStoredSlots);
            for (int slot = 0; slot < n->count; ++slot) {
                n->dates[slot] = CDateTime(2000 + slot / 24, slot / 2 % 12 + 1, 1 + slot % 28, 8, 30, 0);
                n->yen[slot] = 150 + slot % 30;
                n->ryou[slot] = 300 + slot;
                n->kyori[slot] = 500 + slot % 100;
            }
            refuellings -= n->count;
            d->doc.records.nenpiList.AddTail(std::move(n));
        }
    }
    return d->doc.records;
}

// Times the export into a sink that only counts its bytes; the lines are
// counted in one more export after the timing.
void RunExport(benchmark::State& state, const CDocumentRecords& records, ExportFormat format) {
    const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    bench::CByteCountingSink sink;
    for (auto _ : state) {
        sink = bench::CByteCountingSink();
        WriteExport(records, format, stamp, sink);
    }
    CLineCountingSink lines;
    WriteExport(records, format, stamp, lines);
    state.counters["records"] = bench::RecordCount(records);
    state.counters["out_MB"] = static_cast<double>(sink.bytes()) / 1e6;
    state.counters["out_lines"] = static_cast<double>(lines.lines());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sink.bytes()));
}

void BM_ExportICalendar(benchmark::State& state) {
    const CDocumentRecords& records = LargeRecords(static_cast<int>(state.range(0)));
    RunExport(state, records, ExportFormat::iCalendar);
    // Every titled day is an event of at least seven lines (BEGIN, UID,
    // DTSTAMP, DTSTART, DTEND, SUMMARY, END).
    if (state.counters["out_lines"] < 7.0 * records.dayTitleList.GetCount())
        state.SkipWithError("fewer events than titled days");
}

void BM_ExportICalendarWorkers(benchmark::State& state) {
    const CDocumentRecords& records = LargeRecords(static_cast<int>(state.range(0)));
    const auto workers = static_cast<unsigned>(state.range(1));
    const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    bench::CByteCountingSink sink;
    for (auto _ : state) {
        sink = bench::CByteCountingSink();
        WriteICalendar(records, stamp, sink, {workers});
    }
    state.counters["out_MB"] = static_cast<double>(sink.bytes()) / 1e6;
    CLineCountingSink lines;
    WriteICalendar(records, stamp, lines, {workers});
    if (lines.lines() < 7u * static_cast<std::size_t>(records.dayTitleList.GetCount()))
        state.SkipWithError("fewer events than titled days");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sink.bytes()));
}

void BM_ExportVCard(benchmark::State& state) {
    const CDocumentRecords& records = LargeRecords(static_cast<int>(state.range(0)));
    RunExport(state, records, ExportFormat::vCard);
    if (state.counters["out_lines"] < 6.0 * records.mailEntryList.GetCount())
        state.SkipWithError("fewer cards than address-book entries");
}

void BM_ExportFuelCsv(benchmark::State& state) {
    const auto refuellings = static_cast<int>(state.range(0));
    RunExport(state, FuelRecords(refuellings), ExportFormat::csv);
    if (state.counters["out_lines"] != refuellings + 1.0) state.SkipWithError("not one row per refuelling");
    state.counters["refuellings"] = refuellings;
}

void BM_ExportText(benchmark::State& state) {
    const CDocumentRecords& records = LargeRecords(static_cast<int>(state.range(0)));
    bench::CByteCountingSink sink;
    for (auto _ : state) {
        sink = bench::CByteCountingSink();
        WriteTextExport(records, sink);
    }
    CLineCountingSink lines;
    WriteTextExport(records, lines);
    state.counters["records"] = bench::RecordCount(records);
    state.counters["out_MB"] = static_cast<double>(sink.bytes()) / 1e6;
    if (lines.lines() < static_cast<std::size_t>(bench::RecordCount(records)))
        state.SkipWithError("fewer lines than records");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sink.bytes()));
}

} // namespace

BENCHMARK(BM_ExportICalendar)
    ->ArgName("records")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime(); // made on several threads
BENCHMARK(BM_ExportICalendarWorkers)
    ->ArgNames({"records", "workers"})
    ->ArgsProduct({{1000000}, {1, 2, 4, 8, 12}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExportVCard)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFuelCsv)->ArgName("refuellings")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportText)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
