// A keystroke in the memo pane, typed through the widget as the keyboard
// types it: in a memo of a few lines with 100,000 and 1,000,000 records in the
// document, in memos of 100 KB and 1 MB (at their end and their start) with
// 1,000,000 records, and at the end of one very long line. Every case keeps
// its memo at one size: the iterations type a character and take it back with
// Backspace in turn, so a keystroke costs the same at the first iteration as
// at the ten-thousandth.
#include "app/MemoView.h"
#include "bench/LargeDocument.h"
#include "bench/RecordCount.h"
#include "model/ScriptedDocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include <string>

namespace {

void PressKey(QWidget& widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

// The memo of the selected day: copies of line until it holds memoBytes bytes.
void RunKeystrokes(benchmark::State& state, int records, const std::string& line, int memoBytes,
                   QTextCursor::MoveOperation where = QTextCursor::End) {
    CScriptedDocument d;
    bench::FillLargeDocument(d.doc, records);
    std::string bytes;
    while (static_cast<int>(bytes.size()) < memoBytes) bytes += line;
    d.doc.records.dayMemoList.AddTail(
        bench::Text(d.doc.view.calYear, d.doc.view.calMonth, d.doc.view.calDay, CString(bytes)));
    CMemoView view(d.doc);
    view.OnInitialUpdate();
    view.moveCursor(where);
    const qsizetype shownLength = view.document()->characterCount();
    if (bench::RecordCount(d.doc.records) < records || shownLength < memoBytes / 3)
        return state.SkipWithError("the document or the memo is smaller than the benchmark says");

    bool typed = false;
    for (auto _ : state) {
        if (typed)
            PressKey(view, Qt::Key_Backspace, QString());
        else
            PressKey(view, Qt::Key_A, QStringLiteral("a"));
        typed = !typed;
    }
    if (view.document()->characterCount() - shownLength > 1) state.SkipWithError("the memo grew while it was typed in");
    state.counters["records"] = bench::RecordCount(d.doc.records);
    state.counters["memo_bytes"] = static_cast<double>(bytes.size());
}

const std::string& MemoLine() {
    static const std::string line(SystemText("持ち物: 資料、名刺 帰りに買い物\r\n").bytes());
    return line;
}

void BM_MemoKeystroke(benchmark::State& state) {
    RunKeystrokes(state, static_cast<int>(state.range(0)), MemoLine(), 100);
}
void BM_MemoKeystrokeLongMemo(benchmark::State& state) {
    RunKeystrokes(state, 1000000, MemoLine(), static_cast<int>(state.range(0)));
}
void BM_MemoKeystrokeLongMemoStart(benchmark::State& state) {
    RunKeystrokes(state, 1000000, MemoLine(), static_cast<int>(state.range(0)), QTextCursor::Start);
}
// One line without a break, typed at its end: the line is laid out anew at
// every keystroke.
void BM_MemoKeystrokeLongLine(benchmark::State& state) {
    static const std::string words(SystemText("資料と名刺 ").bytes());
    RunKeystrokes(state, 100000, words, static_cast<int>(state.range(0)));
}

} // namespace

BENCHMARK(BM_MemoKeystroke)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoKeystrokeLongMemo)->ArgName("memo_bytes")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoKeystrokeLongMemoStart)->ArgName("memo_bytes")->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoKeystrokeLongLine)->ArgName("line_bytes")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
