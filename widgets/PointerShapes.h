// The three pointers of the page: an arrow, a pen and a pencil, 32 x 32, each
// pointing to the upper left where its hot spot lies.
#pragma once

#include <QCursor>

#include <optional>

namespace ui {

// The pointer for the cursor setting: 0 arrow, 1 pen, 2 pencil; nothing for
// any other value (the platform's own pointer then shows).
std::optional<QCursor> PointerShape(int cursorShape);

} // namespace ui
