// Long texts in a valid file: a month whose every day has a title of 300 KB,
// and a memo of 1 MB, as one line and as many. Each case times what the user
// waits for: the page painted afresh as after a page turn (every text laid
// out anew), the memo shown in the pane, the first keystroke in it. Beside
// them the same with short texts, as the yardstick of the same run.
#include "app/MemoView.h"
#include "bench/LargeDocument.h"
#include "model/ScriptedDocument.h"
#include "page/PageComposition.h"
#include "platform/qt/QPainterDC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>

#include <string>

namespace {

constexpr int kLongTitleBytes = 300 * 1024;
constexpr int kLongMemoBytes = 1024 * 1024;

// A text of at least bytes bytes, repeating piece.
CString Repeated(const std::string& piece, int bytes) {
    std::string text;
    while (static_cast<int>(text.size()) < bytes) text += piece;
    return CString(text);
}

// Every day of the shown month titled with titleBytes bytes.
void AddMonthOfTitles(CVemoraDoc& doc, int titleBytes) {
    const CString title = Repeated(std::string(SystemText("打ち合わせ資料 ").bytes()), titleBytes);
    for (int day = 1; day <= 31; ++day)
        doc.records.dayTitleList.AddTail(bench::Text(doc.view.calYear, doc.view.calMonth, day, title));
}

// args: bytes of each title.
void BM_SchedulePageFirstPaint(benchmark::State& state) {
    CScriptedDocument d;
    d.doc.view.calMonth = 1; // 31 days
    AddMonthOfTitles(d.doc, static_cast<int>(state.range(0)));
    int shortest = kLongTitleBytes;
    int titles = 0;
    d.doc.records.dayTitleList.ForEachOfMonth(d.doc.view.calYear, d.doc.view.calMonth, [&](const CText& t) {
        ++titles;
        shortest = std::min(shortest, t.text.GetLength());
    });
    if (titles != 31 || shortest < state.range(0))
        return state.SkipWithError("the month holds fewer or shorter titles than the benchmark says");
    QImage image(page::kPageSize.cx, page::kPageSize.cy, QImage::Format_RGB32);
    for (auto _ : state) {
        CShapedTexts texts; // nothing laid out before, as after a page turn
        QPainter painter(&image);
        CQPainterDC dc(painter, texts);
        page::DrawPage(dc, d.doc);
    }
    state.counters["title_bytes"] = static_cast<double>(shortest);
}

// The pane as the window shows it, holding the selected day's memo.
struct MemoPane {
    explicit MemoPane(const CString& memo) {
        d.doc.records.dayMemoList.AddTail(
            bench::Text(d.doc.view.calYear, d.doc.view.calMonth, d.doc.view.calDay, memo));
        view.resize(600, 200);
        view.show();
        view.ClearMemo();
        view.viewport()->repaint();
    }
    void Show() {
        view.OnInitialUpdate();
        view.viewport()->repaint();
    }
    bool Holds(int bytes) const { return view.document()->characterCount() >= bytes / 3; }

    CScriptedDocument d;
    CMemoView view{d.doc};
};

CString MemoOf(bool oneLine, int bytes) {
    return Repeated(std::string(SystemText(oneLine ? "資料と名刺 " : "持ち物: 資料、名刺\r\n").bytes()), bytes);
}

// args: one line (1) or lines (0), bytes of the memo.
void BM_MemoShown(benchmark::State& state) {
    const int bytes = static_cast<int>(state.range(1));
    MemoPane pane(MemoOf(state.range(0) != 0, bytes));
    for (auto _ : state) {
        pane.Show();
        state.PauseTiming();
        if (!pane.Holds(bytes)) return state.SkipWithError("the memo is smaller than the benchmark says");
        pane.view.ClearMemo();
        pane.view.viewport()->repaint();
        state.ResumeTiming();
    }
}

// The first character typed at the end of a memo just shown, until it is painted.
void BM_MemoFirstKeystroke(benchmark::State& state) {
    const int bytes = static_cast<int>(state.range(1));
    MemoPane pane(MemoOf(state.range(0) != 0, bytes));
    for (auto _ : state) {
        state.PauseTiming();
        pane.Show();
        if (!pane.Holds(bytes)) return state.SkipWithError("the memo is smaller than the benchmark says");
        pane.view.moveCursor(QTextCursor::End);
        pane.view.viewport()->repaint();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&pane.view, &press);
        pane.view.viewport()->repaint();
    }
}

} // namespace

BENCHMARK(BM_SchedulePageFirstPaint)
    ->ArgName("title_bytes")
    ->Arg(13)
    ->Arg(kLongTitleBytes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoShown)
    ->ArgNames({"one_line", "memo_bytes"})
    ->Args({0, 100})
    ->Args({0, kLongMemoBytes})
    ->Args({1, kLongMemoBytes})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoFirstKeystroke)
    ->ArgNames({"one_line", "memo_bytes"})
    ->Args({0, 100})
    ->Args({0, kLongMemoBytes})
    ->Args({1, kLongMemoBytes})
    ->Unit(benchmark::kMillisecond);
