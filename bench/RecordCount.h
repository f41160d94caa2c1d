// What a benchmark's document really holds, so that a benchmark can refuse to
// run on an input that is not what its name says.
#pragma once

#include "model/VemoraDoc.h"

namespace bench {

// The records of the eight lists.
inline int RecordCount(const CDocumentRecords& r) {
    return r.dayTitleList.GetCount() + r.dayMemoList.GetCount() + r.mailEntryList.GetCount() +
           r.mailMemoList.GetCount() + r.jikokuList.GetCount() + r.jikokuMemoList.GetCount() + r.nenpiList.GetCount() +
           r.nenpiMemoList.GetCount();
}

} // namespace bench
