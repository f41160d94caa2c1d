// A keystroke in the memo pane: with 100,000 and 1,000,000 records in the
// document, and in memos of 100 KB and 1 MB. Each iteration types one
// character at the end of the memo (in the long memo also at its start)
// through the widget, as the keyboard does.
#include "app/MemoView.h"
#include "bench/LargeDocument.h"
#include "model/ScriptedDocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include <memory>

namespace {

void TypeKey(QWidget& widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

// The memo of the selected day holds memoBytes bytes of text.
void RunKeystrokes(benchmark::State& state, int records, int memoBytes,
                   QTextCursor::MoveOperation where = QTextCursor::End) {
    CScriptedDocument d;
    bench::FillLargeDocument(d.doc, records);
    std::string bytes;
    static const std::string line(SystemText("持ち物: 資料、名刺 帰りに買い物\r\n").bytes());
    while (static_cast<int>(bytes.size()) < memoBytes) bytes += line;
    d.doc.records.dayMemoList.AddTail(
        bench::Text(d.doc.view.calYear, d.doc.view.calMonth, d.doc.view.calDay, CString(bytes)));
    CMemoView view(d.doc);
    view.OnInitialUpdate();
    view.moveCursor(where);
    for (auto _ : state) TypeKey(view, QStringLiteral("a"));
}

void BM_MemoKeystroke(benchmark::State& state) { RunKeystrokes(state, static_cast<int>(state.range(0)), 100); }
void BM_MemoKeystrokeLongMemo(benchmark::State& state) { RunKeystrokes(state, 1000, static_cast<int>(state.range(0))); }
void BM_MemoKeystrokeLongMemoStart(benchmark::State& state) {
    RunKeystrokes(state, 1000, static_cast<int>(state.range(0)), QTextCursor::Start);
}

} // namespace

BENCHMARK(BM_MemoKeystroke)->ArgName("records")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoKeystrokeLongMemo)->ArgName("memo_bytes")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoKeystrokeLongMemoStart)->ArgName("memo_bytes")->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
