// The iCalendar import of 10,000 events beside the export of the same
// events, in one run: the export of a document of 10,000 day titles into a
// sink that counts its bytes, and the import of that file into an empty
// document, as it is written by our export (UIDs that name their days) and by
// another program (the same events under other UIDs, taken from their dates
// and times). The file is made and each empty document is set up before the
// timing starts. Memory: every allocation of the program is counted, and
// extra_over_input is the most the import held beyond what the document keeps
// afterwards (its records and undo step, document_over_input), as multiples of
// the file's size. libical allocates with malloc, which is not counted: it
// holds one event at a time.
#include "bench/ByteCountingSink.h"
#include "export/ExportCommand.h"
#include "import/ImportCommand.h"
#include "model/ScriptedDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void Allocated(std::size_t bytes) {
    const std::size_t live = g_live += bytes;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {}
}

constexpr int kEvents = 10000;
const auto kStamp = std::chrono::sys_seconds{std::chrono::seconds{1735689600}};

// 10,000 titled days from 2000-01-01 on, one a day.
const CDocumentRecords& EventRecords() {
    static const auto document = [] {
        auto d = std::make_unique<CScriptedDocument>();
        const std::chrono::sys_days first{std::chrono::year{2000} / 1 / 1};
        for (int i = 0; i < kEvents; ++i) {
            const std::chrono::year_month_day date{first + std::chrono::days{i}};
            CText title;
            title.key1 = static_cast<int>(date.year());
            title.key2 = static_cast<int>(static_cast<unsigned>(date.month()));
            title.key3 = static_cast<int>(static_cast<unsigned>(date.day()));
            title.text = SystemText(i % 3 == 0 ? "歯医者" : i % 3 == 1 ? "会議 第2会議室" : "買い物");
            d->doc.records.dayTitleList.AddNew() = title;
        }
        return d;
    }();
    return document->doc.records;
}

const std::string& OwnFile() {
    static const std::string file = FormatExport(EventRecords(), ExportFormat::iCalendar, kStamp);
    return file;
}

// The same events under UIDs that name no day.
const std::string& ForeignFile() {
    static const std::string file = [] {
        std::string text = OwnFile();
        for (std::size_t at = text.find("vemora-day-"); at != std::string::npos; at = text.find("vemora-day-", at))
            text.replace(at, 11, "other-day-@");
        return text;
    }();
    return file;
}

void BM_ExportICalendar10k(benchmark::State& state) {
    const CDocumentRecords& records = EventRecords();
    bench::CByteCountingSink sink;
    for (auto _ : state) {
        sink = bench::CByteCountingSink();
        WriteExport(records, ExportFormat::iCalendar, kStamp, sink);
    }
    state.counters["events"] = records.dayTitleList.GetCount();
    state.counters["out_MB"] = static_cast<double>(sink.bytes()) / 1e6;
}

void RunImport(benchmark::State& state, const std::string& file) {
    const CImportRange range{std::chrono::year{1999} / 1 / 1, std::chrono::year{2030} / 12 / 31};
    double extra = 0, document = 0;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<CScriptedDocument>();
        const std::size_t before = g_live.load();
        g_peak = before;
        state.ResumeTiming();
        {
            const CImportPlan plan = PlanImport(target->doc.records, ImportFormat::iCalendar, file, "bench.ics", range);
            ApplyImportPlan(target->doc, plan, "bench");
            state.PauseTiming();
            added = plan.counts.added;
        }
        // The plan is gone: what is live now is what the document keeps.
        const std::size_t kept = g_live.load();
        extra = std::max(extra, static_cast<double>(g_peak.load() - kept) / static_cast<double>(file.size()));
        document = std::max(document, static_cast<double>(kept - before) / static_cast<double>(file.size()));
        target.reset();
        state.ResumeTiming();
    }
    if (added != kEvents) state.SkipWithError("the import did not add one title per event");
    state.counters["events"] = added;
    state.counters["in_MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["extra_over_input"] = extra;
    state.counters["document_over_input"] = document;
}

void BM_ImportICalendar10k_OwnExport(benchmark::State& state) { RunImport(state, OwnFile()); }
void BM_ImportICalendar10k_OtherProgram(benchmark::State& state) { RunImport(state, ForeignFile()); }

} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size + sizeof(std::max_align_t));
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    Allocated(size);
    return static_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
    g_live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

BENCHMARK(BM_ExportICalendar10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportICalendar10k_OwnExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportICalendar10k_OtherProgram)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
