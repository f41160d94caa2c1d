// The find over a large document, as the find window runs it at every
// keystroke, beside a yardstick that reads every text it looks at once: a
// word found nowhere (every text folded and searched, nothing
// kept), a word of every day title with the first thousand results kept, and
// a word of every memo with all of them kept. The documents are built before
// the timing starts; the query is folded once, as the window folds it.
#include "bench/LargeDocument.h"
#include "bench/RecordCount.h"
#include "search/Find.h"
#include "search/Fold.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using bench::LargeRecords;

void RunFind(benchmark::State& state, const std::string& query, std::size_t limit, std::size_t atLeast) {
    const int records = static_cast<int>(state.range(0));
    CDocumentRecords& large = LargeRecords(records);
    if (bench::RecordCount(large) < records) state.SkipWithError("fewer records than the name says");
    const auto words = search::FoldQuery(query);
    search::CFinder finder(large); // as the find window keeps one
    // The first query after a change of the lists also finds which records
    // no page shows; the window's first keystroke pays for it, not the others.
    search::Results results = finder.Find(words, limit);
    for (auto _ : state) {
        results = finder.Find(words, limit);
        benchmark::DoNotOptimize(results);
    }
    if (results.total < atLeast) state.SkipWithError("fewer results than the document holds");
    state.counters["records"] = bench::RecordCount(large);
    state.counters["results"] = static_cast<double>(results.total);
    state.counters["kept"] = static_cast<double>(results.matches.size());
}

// The yardstick: every text the find looks at, each byte read once into a
// checksum, on one thread.
void BM_ReadEveryText(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const CDocumentRecords& large = LargeRecords(records);
    if (bench::RecordCount(large) < records) state.SkipWithError("fewer records than the name says");
    std::size_t bytes = 0;
    for (auto _ : state) {
        uint64_t sum = 0;
        bytes = 0;
        const auto read = [&](const CString& text) {
            for (const char c : text.bytes()) sum += static_cast<unsigned char>(c);
            bytes += text.bytes().size();
        };
        for (const CTextList* list : {&large.dayTitleList, &large.dayMemoList, &large.mailMemoList,
                                      &large.jikokuMemoList, &large.nenpiMemoList})
            for (const CText& t : *list) read(t.text);
        for (const CMail& m : large.mailEntryList) {
            read(m.name);
            read(m.email);
            read(m.phone);
            read(m.other);
        }
        for (const CJikoku& j : large.jikokuList) {
            read(j.station);
            read(j.direction);
            for (int slot = 0; slot < CJikoku::kShownLines; ++slot) read(j.lines[slot]);
            read(j.note);
        }
        for (const CNenpi& n : large.nenpiList) {
            read(n.carName);
            read(n.comment);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records"] = bench::RecordCount(large);
    state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_FindNothing(benchmark::State& state) { RunFind(state, "ﾀﾞｲﾔﾓﾝﾄﾞ", 1000, 0); }

void BM_FindTitles(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    RunFind(state, "本社", 1000, static_cast<std::size_t>(records / 10 * 6));
}

void BM_FindMemos(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    RunFind(state, "帰りに", static_cast<std::size_t>(-1), static_cast<std::size_t>(records / 10 * 3));
}

} // namespace

BENCHMARK(BM_ReadEveryText)
    ->ArgName("records")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FindNothing)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindTitles)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindMemos)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
