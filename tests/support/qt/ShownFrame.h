// The main window of the window tests: on a document with nobody at the
// screen, shown for the first time as at start-up.
#pragma once

#include "app/MainFrame.h"
#include "app/RecentFileList.h"
#include "tests/support/UnattendedDocument.h"

#include <QObject>

#include <memory>

class CVemoraView;

namespace test_support {

struct ShownFrame {
    TestDoc t;
    CRecentFileList recent{t.profile};
    CMainFrame frame{t.doc, recent};

    ShownFrame();
};

// The test object of the window tests. Every test function gets a window of
// its own: init() calls OpenFrame and cleanup() CloseFrame; between them the
// pointers name the parts of the window shown.
class FrameTest : public QObject {
protected:
    void OpenFrame();
    void CloseFrame();

    std::unique_ptr<ShownFrame> shown;
    TestDoc* t = nullptr;
    CVemoraDoc* doc = nullptr;
    CRecentFileList* recent = nullptr;
    CMainFrame* frame = nullptr;
    CVemoraView* view = nullptr;
};

} // namespace test_support
