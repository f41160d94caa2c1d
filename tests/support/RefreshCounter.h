// A view that counts how often the document asks its views to show the fuel
// list again.
#pragma once

#include "model/DocumentObserver.h"

namespace test_support {

class RefreshCounter : public CDocumentObserver {
public:
    void OnFuelListChanged() override { ++refreshes; }
    int refreshes = 0;
};

} // namespace test_support
