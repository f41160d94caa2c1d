// A view that counts how often the document asks its views to refill the
// fuel list pane.
#pragma once

#include "model/VemoraDoc.h"

namespace test_support {

class RefreshCounter : public CView {
public:
    void OnDocumentMessage(unsigned message, int) override {
        if (message == WM_DOC_NENPILIST) ++refreshes;
    }
    int refreshes = 0;
};

} // namespace test_support
