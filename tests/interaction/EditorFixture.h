// What the page-editing tests share: a document in May 2000 with a recording
// host, a message log and scripted entry dialogs around one page editor.
#pragma once

#include "interaction/PageEditor.h"
#include "interaction/ScriptedEntryDialogs.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace editor_test {

using recording::Sjis;

// The view side of the editor: what it was asked to repaint and focus.
struct RecordingHost : CPageHost {
    std::vector<int> invalidatedRows;
    int viewRepaints = 0;
    int focusTaken = 0;
    std::vector<bool> panesShown;
    CVemoraDoc* doc = nullptr;

    void InvalidatePage(int row) override { invalidatedRows.push_back(row); }
    void InvalidateView() override { ++viewRepaints; }
    void TakeFocus() override {
        ++focusTaken;
        doc->viewFocused = 1;
    }
    void ShowNenpiPanes(bool shown) override { panesShown.push_back(shown); }
};

// The document's messages, as a view after the page view receives them.
struct MessageLog : CView {
    std::vector<std::pair<unsigned, int>> messages;
    void OnDocumentMessage(unsigned message, int value) override { messages.emplace_back(message, value); }
    int MemoMessages() const {
        return static_cast<int>(std::ranges::count(messages, WM_DOC_MEMO, &std::pair<unsigned, int>::first));
    }
};

class PageEditorTest : public testing::Test {
protected:
    PageEditorTest() {
        host.doc = &doc;
        doc.AddView(log);
        doc.calYear = 2000;
        doc.calMonth = 5;
        doc.calDay = 3;
    }
    ~PageEditorTest() override { doc.RemoveView(log); }

    void AddTitle(int year, int month, int day, const char* utf8) {
        test_support::AddDayTitle(doc, year, month, day, utf8);
    }
    CJikoku& AddTimetable(int page, const char* station) {
        CJikoku& record = test_support::AddTimetable(doc, page, station, "東京方面", 1);
        record.lines[0] = Sjis("10 40");
        record.lines[3] = Sjis("05 35");
        return record;
    }
    CMail& AddMail(int row, int page, const char* name) {
        return test_support::AddMail(doc, row, page, name, "a@example.jp", "090-0000-0000", "メモ");
    }
    void Press(int key) { editor.OnKeyDown(dc, key); }

    test_support::TestDoc t;
    CVemoraDoc& doc = t.doc;
    CScriptedPrompt& prompt = t.prompt;
    RecordingHost host;
    MessageLog log;
    CScriptedEntryDialogs dialogs;
    CPageEditor editor{doc, prompt, t.profile, host, dialogs};
    CRecordingDC dc;
};

} // namespace editor_test
