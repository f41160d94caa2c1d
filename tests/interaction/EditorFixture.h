// What the page-editing tests share: a document in May 2000 with a recording
// host, a log of the document's notifications and scripted entry dialogs around one page editor.
#pragma once

#include "interaction/PageEditor.h"
#include "interaction/ScriptedEntryDialogs.h"
#include "tests/support/NotificationLog.h"
#include "tests/support/Records.h"
#include "tests/support/UnattendedDocument.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor_test {

using recording::Sjis;
using test_support::kFuelList;
using test_support::Memo;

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
        doc->view.viewFocused = 1;
    }
    void ShowNenpiPanes(bool shown) override { panesShown.push_back(shown); }
};

class PageEditorTest : public testing::Test {
protected:
    PageEditorTest() {
        host.doc = &doc;
        doc.AddObserver(log);
        doc.view.calYear = 2000;
        doc.view.calMonth = 5;
        doc.view.calDay = 3;
    }
    ~PageEditorTest() override { doc.RemoveObserver(log); }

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
    // The document's notifications, as the memo pane receives them.
    test_support::NotificationLog log;
    CScriptedEntryDialogs dialogs;
    CPageEditor editor{doc, prompt, t.profile, host, dialogs};
    CRecordingDC dc;
};

} // namespace editor_test
