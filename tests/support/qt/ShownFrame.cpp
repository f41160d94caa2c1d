/*
 * Opens and closes the window of a test; FrameTest's plain pointers borrow from the ShownFrame
 * that shown owns.
 */
#include "tests/support/qt/ShownFrame.h"

namespace test_support {

ShownFrame::ShownFrame() {
    frame.InitialUpdateViews();
    frame.ActivateFrame();
}

void FrameTest::OpenFrame() {
    shown = std::make_unique<ShownFrame>();
    t = &shown->t;
    doc = &shown->t.doc;
    recent = &shown->recent;
    frame = &shown->frame;
    view = shown->frame.pageView();
}

void FrameTest::CloseFrame() {
    // Cleared first, so none is left pointing into the destroyed window.
    t = nullptr;
    doc = nullptr;
    recent = nullptr;
    frame = nullptr;
    view = nullptr;
    shown.reset();
}

} // namespace test_support
