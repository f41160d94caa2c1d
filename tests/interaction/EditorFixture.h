// What the page-editing tests share: a document in May 2000 with a recording
// host, a message log and scripted entry dialogs around one page editor.
#pragma once

#include "interaction/PageEditor.h"
#include "interaction/ScriptedEntryDialogs.h"
#include "tests/model/DocTestSupport.h"
#include "tests/render/RecordingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
        auto record = std::make_unique<CText>();
        record->key1 = year;
        record->key2 = month;
        record->key3 = day;
        record->text = Sjis(utf8);
        doc.dayTitleList.AddTail(std::move(record));
    }
    CJikoku& AddTimetable(int page, const char* station) {
        auto record = std::make_unique<CJikoku>();
        record->page = page;
        record->station = Sjis(station);
        record->direction = Sjis("東京方面");
        record->dayType = 1;
        record->lines[0] = Sjis("10 40");
        record->lines[3] = Sjis("05 35");
        doc.jikokuList.AddTail(std::move(record));
        return doc.jikokuList.GetTail();
    }
    CMail& AddMail(int row, int page, const char* name) {
        auto record = std::make_unique<CMail>();
        record->row = row;
        record->page = page;
        record->name = Sjis(name);
        record->email = Sjis("a@example.jp");
        record->phone = Sjis("090-0000-0000");
        record->other = Sjis("メモ");
        doc.mailEntryList.AddTail(std::move(record));
        return doc.mailEntryList.GetTail();
    }
    void Press(int key) { editor.OnKeyDown(dc, key); }

    doctest_support::TestDoc t;
    CVemoraDoc& doc = t.doc;
    CScriptedPrompt& prompt = t.prompt;
    RecordingHost host;
    MessageLog log;
    CScriptedEntryDialogs dialogs;
    CPageEditor editor{doc, host, dialogs};
    CRecordingDC dc;
};

} // namespace editor_test
