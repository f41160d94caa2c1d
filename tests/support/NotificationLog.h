// A view that writes down the document's notifications in the order they
// arrive, one line each: Memo(mode) when the memo of a mode is to be shown,
// kFuelList when the fuel list is to be shown again.
#pragma once

#include "model/DocumentObserver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test_support {

inline std::string Memo(Mode mode) { return "memo " + std::to_string(ModeNumber(mode)); }
inline const std::string kFuelList = "fuel list";

class NotificationLog : public CDocumentObserver {
public:
    void OnMemoToShow(Mode mode) override { received.push_back(Memo(mode)); }
    void OnFuelListChanged() override { received.push_back(kFuelList); }

    // How many of the notifications asked for a memo, of whichever mode.
    int MemosShown() const {
        return static_cast<int>(
            std::ranges::count_if(received, [](const std::string& line) { return line.starts_with("memo "); }));
    }

    std::vector<std::string> received;
};

} // namespace test_support
