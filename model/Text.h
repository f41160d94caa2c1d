// CText: a text tied to an item by three key ints (day titles and the memos of
// all four modes).
#pragma once

#include "platform/Archive.h"
#include "platform/CString.h"

#include <cstdint>

class CText : public CObject {
    DECLARE_SERIAL(CText)
public:
    int32_t caretLine = 0; // memo: caret line when last edited; day title: 0
    int32_t lineCount = 0; // memo: line count when last edited; day title: 0
    int32_t key1 = 0;
    int32_t key2 = 0;
    int32_t key3 = 0;
    CString text;

    void Serialize(CArchive& ar) override;
};

// key3 of the memo lists and key1 of the fuel memo, as stored in files.
constexpr int32_t kMailMemoKey3 = 100;
constexpr int32_t kJikokuMemoKey3 = 200;
constexpr int32_t kNenpiMemoKey3 = 300;
constexpr int32_t kNenpiMemoKey1 = 1566;
