// Load and save of a large document (100,000 texts, 5,000 mail entries, 1,000
// timetables, 50 fuel pages), in MB/s beside two yardsticks over the same
// bytes in memory: a memcpy, the speed of memory itself, and a checksum pass
// that reads each byte once; the conversion of its texts between code page
// 932 and UTF-8; and a change of a title with its undo in documents of
// 100,000 and 1,000,000 records, and the first look-ups of a start in them.
#include "bench/LargeDocument.h"
#include "bench/RecordCount.h"
#include "model/ScriptedDocument.h"
#include "platform/FileIO.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Text;

// 60,000 day titles, 30,000 day memos and 10,000 memos of the other modes.
void FillTexts(CVemoraDoc& doc) {
    static const CString title = SystemText("打ち合わせ 10:00 本社");
    static const CString memo = SystemText("持ち物: 資料、名刺\r\n帰りに買い物\r\n牛乳 卵 パン\r\n");
    for (int i = 0; i < 60000; ++i)
        doc.records.dayTitleList.AddTail(Text(1990 + i / 372, i / 31 % 12 + 1, i % 31 + 1, title));
    for (int i = 0; i < 30000; ++i)
        doc.records.dayMemoList.AddTail(Text(1990 + i / 372, i / 31 % 12 + 1, i % 31 + 1, memo));
    for (int i = 0; i < 4000; ++i) doc.records.mailMemoList.AddTail(Text(i % 12, i / 12 + 1, kMailMemoKey3, memo));
    for (int i = 0; i < 4000; ++i) doc.records.jikokuMemoList.AddTail(Text(i % 22, i / 22 + 1, kJikokuMemoKey3, memo));
    for (int i = 0; i < 2000; ++i) doc.records.nenpiMemoList.AddTail(Text(kNenpiMemoKey1, i + 1, kNenpiMemoKey3, memo));
}

void FillRecords(CVemoraDoc& doc) {
    static const CString name = SystemText("山田 太郎");
    static const CString station = SystemText("新宿");
    static const CString direction = SystemText("八王子・高尾方面");
    for (int i = 0; i < 5000; ++i) {
        auto m = bench::Mail(i, name);
        m->other = name;
        doc.records.mailEntryList.AddTail(std::move(m));
    }
    for (int i = 0; i < 1000; ++i) {
        auto j = std::make_unique<CJikoku>();
        j->station = station;
        j->direction = direction;
        for (int line = 0; line < CJikoku::kShownLines; ++line) j->lines[line] = CString("03 13 23 33 43 53");
        j->dayType = i % 2;
        j->page = i / 2 + 1;
        doc.records.jikokuList.AddTail(std::move(j));
    }
    for (int i = 0; i < 50; ++i) {
        auto n = std::make_unique<CNenpi>();
        for (int slot = 0; slot < CNenpi::kStoredSlots; ++slot) {
            n->dates[slot] = CDateTime(2000 + slot / 24, slot / 2 % 12 + 1, 1 + slot % 28, 8, 30, 0);
            n->yen[slot] = 150 + slot % 30;
            n->ryou[slot] = 300 + slot;
            n->kyori[slot] = 500 + slot % 100;
        }
        n->page = i + 1;
        n->count = CNenpi::kStoredSlots;
        doc.records.nenpiList.AddTail(std::move(n));
    }
}

// The file image of the large document, built once.
const std::string& LargeFile() {
    static const std::string bytes = [] {
        CScriptedDocument d;
        FillTexts(d.doc);
        FillRecords(d.doc);
        return d.doc.FileImage();
    }();
    return bytes;
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_MemcpyLimit(benchmark::State& state) {
    const std::string& bytes = LargeFile();
    std::vector<char> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, bytes.size());
}

void BM_ChecksumLimit(benchmark::State& state) {
    const std::string& bytes = LargeFile();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (unsigned char c : bytes) sum = sum * 31 + c;
        benchmark::DoNotOptimize(sum);
    }
    SetBytes(state, bytes.size());
}

// Each load goes into a fresh document, as Open reads a file aside: making the
// document and freeing it afterwards are not timed.
void BM_LoadFromMemory(benchmark::State& state) {
    const std::string& bytes = LargeFile();
    int records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<CScriptedDocument>();
        state.ResumeTiming();
        CArchive ar{std::string_view(bytes)};
        d->doc.Serialize(ar);
        state.PauseTiming();
        records = bench::RecordCount(d->doc.records);
        d.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    SetBytes(state, bytes.size());
}

void BM_SaveToMemory(benchmark::State& state) {
    CScriptedDocument d;
    CArchive ar{std::string_view(LargeFile())};
    d.doc.Serialize(ar);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = d.doc.FileImage();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state, size);
}

// Through the file system: the save is flushed to disk and renamed.
void BM_LoadFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "vemora-bench-load.vmr";
    WriteFileAtomically(path.string(), LargeFile());
    CScriptedDocument d;
    for (auto _ : state) d.doc.LoadFile(path.string());
    SetBytes(state, LargeFile().size());
    std::filesystem::remove(path);
}

void BM_SaveFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "vemora-bench-save.vmr";
    CScriptedDocument d;
    CArchive ar{std::string_view(LargeFile())};
    d.doc.Serialize(ar);
    for (auto _ : state) d.doc.SaveFile(path.string());
    SetBytes(state, LargeFile().size());
    std::filesystem::remove(path);
}

// Every text of the large document to UTF-8, as the pages show it, and back,
// as typed text is stored.
void BM_TextsToUtf8AndBack(benchmark::State& state) {
    CScriptedDocument d;
    CArchive ar{std::string_view(LargeFile())};
    d.doc.Serialize(ar);
    std::size_t bytes = 0;
    for (const CTextList* list : {&d.doc.records.dayTitleList, &d.doc.records.dayMemoList, &d.doc.records.mailMemoList})
        for (const CText& t : *list) bytes += t.text.bytes().size();
    for (auto _ : state) {
        for (const CTextList* list :
             {&d.doc.records.dayTitleList, &d.doc.records.dayMemoList, &d.doc.records.mailMemoList})
            for (const CText& t : *list) benchmark::DoNotOptimize(CString::FromUtf8(t.text.ToUtf8()));
    }
    SetBytes(state, bytes);
}

// A hostile shape: n classes introduced again and again, then n objects that
// refer to the last one. Loading must stay linear in the size of the file.
void BM_LoadRepeatedClassIntroductions(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::string bytes;
    {
        CArchive ar(bytes);
        ar << int32_t{2 * n};
        for (int i = 0; i < n; ++i) {
            ar << uint16_t{0xFFFF} << uint16_t{0} << uint16_t{5};
            bytes += "CText";
            ar << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0} << CString();
        }
        const auto last = static_cast<uint32_t>(2 * n - 1);
        for (int i = 0; i < n; ++i)
            ar << uint16_t{0x7FFF} << (0x80000000u | last) << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0}
               << int32_t{0} << CString();
        for (int i = 0; i < 7 + 8; ++i) ar << int32_t{0};
    }
    for (auto _ : state) {
        CArchive ar{std::string_view(bytes)};
        benchmark::DoNotOptimize(ReadDocumentStream(ar, true));
    }
    state.SetComplexityN(n);
    SetBytes(state, bytes.size());
}

// A title changed and the change undone in a document of that many records:
// the last day title, the farthest an edit's place is counted.
void BM_TitleChangeAndUndo(benchmark::State& state) {
    CScriptedDocument d;
    bench::FillLargeDocument(d.doc, static_cast<int>(state.range(0)));
    CDocumentRecords& records = d.doc.records;
    d.doc.undo.Clear();
    CText changed = *std::prev(records.dayTitleList.end());
    changed.text = CString("changed");
    for (auto _ : state) {
        {
            CUndoStack::Step step(d.doc.undo, "title", d.doc.view);
            records.SetDayTitle(std::prev(records.dayTitleList.end()).position(), changed);
        }
        d.doc.Undo();
    }
    state.counters["titles"] = records.dayTitleList.GetCount();
    if (d.doc.undo.CanUndo() || !d.doc.undo.CanRedo()) state.SkipWithError("the step was not taken back");
}

// The month's day titles and the day's memo looked up, as the page and the
// memo pane do; the number of titles shown.
int LookUpShownRecords(CDocumentRecords& records, const CViewState& view) {
    int shown = 0;
    records.dayTitleList.ForEachOfMonth(view.calYear, view.calMonth, [&](const CText&) { ++shown; });
    benchmark::DoNotOptimize(records.dayMemoList.FindFirst(view.calYear, view.calMonth, view.calDay));
    return shown;
}

// Times the look-ups after passesBefore untimed ones since the lists were
// marked changed, as a load leaves them.
void TimeLookups(benchmark::State& state, int passesBefore) {
    CScriptedDocument d;
    bench::FillLargeDocument(d.doc, static_cast<int>(state.range(0)));
    CDocumentRecords& records = d.doc.records;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        records.dayTitleList.MarkChanged();
        records.dayMemoList.MarkChanged();
        for (int pass = 0; pass < passesBefore; ++pass) LookUpShownRecords(records, d.doc.view);
        state.ResumeTiming();
        shown = LookUpShownRecords(records, d.doc.view);
    }
    state.counters["titles"] = records.dayTitleList.GetCount();
    state.counters["memos"] = records.dayMemoList.GetCount();
    if (shown == 0) state.SkipWithError("the shown month holds no title");
}

// What a start pays for the first look-ups in a loaded document: the month's
// day titles and the day's memo, each of which walks its list.
void BM_FirstLookups(benchmark::State& state) { TimeLookups(state, 0); }

// The same look-ups once more, which build the two indexes: what the first
// selection moved after a start pays.
void BM_SecondLookups(benchmark::State& state) { TimeLookups(state, 1); }

} // namespace

BENCHMARK(BM_FirstLookups)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondLookups)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleChangeAndUndo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChecksumLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsToUtf8AndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRepeatedClassIntroductions)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
