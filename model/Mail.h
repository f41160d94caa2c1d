// CMail: one address-book entry at a row of a page.
#pragma once

#include "platform/Archive.h"
#include "platform/CString.h"

#include <cstdint>

class CMail : public CObject {
    DECLARE_SERIAL(CMail)
public:
    int32_t row = 0;  // 0..11 on its page
    int32_t page = 0; // from 1
    CString name;
    CString email;
    CString phone;
    CString other;

    void Serialize(CArchive& ar) override;
};
