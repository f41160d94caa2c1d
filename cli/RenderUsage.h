// The usage line of "vemora-cli render", which vemora-cli lists and
// vemora-render, the program that draws the page, prints on bad usage.
#pragma once

namespace cli {

inline constexpr const char* kRenderUsage =
    "render FILE --mode M --out OUT.png [--year Y --month M --day D] [--page P] [--row R] "
    "[--slot S] [--graph K] [--now YYYY-MM-DDTHH:MM] [--unfocused] [--scale N] [--rules law|2000]";

} // namespace cli
