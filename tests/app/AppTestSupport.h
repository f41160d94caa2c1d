// What the tests of the desktop program share: a document on an in-memory
// profile that has been through its first run, answered by a scripted prompt.
#pragma once

#include "tests/Sjis.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/ScriptedPrompt.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <string>

struct TestDocument {
    CMemoryProfileStore profile;
    CScriptedPrompt prompt;
    std::unique_ptr<CVemoraDoc> doc;

    TestDocument() {
        SkipFirstRun(profile);
        doc = std::make_unique<CVemoraDoc>(profile, prompt);
    }
};

inline void AddMemo(CTextList& list, int key1, int key2, int key3, const char* utf8) {
    auto record = std::make_unique<CText>();
    record->key1 = key1;
    record->key2 = key2;
    record->key3 = key3;
    record->text = Sjis(utf8);
    list.AddTail(std::move(record));
}

// True when some question of the prompt began with prefix.
inline bool Asked(const CScriptedPrompt& prompt, const std::string& prefix) {
    return std::ranges::any_of(prompt.asked, [&](const std::string& q) { return q.starts_with(prefix); });
}

// A main window on the document, shown for the first time as at start-up.
struct TestFrame {
    TestDocument t;
    CRecentFileList recent{t.profile};
    CMainFrame frame{*t.doc, recent};

    TestFrame() {
        frame.InitialUpdateViews();
        frame.ActivateFrame();
    }
};
