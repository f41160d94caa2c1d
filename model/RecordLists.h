// The document's record lists with the indexes that their lookups and page
// draws use. The indexes are built on first use and kept in step with the list
// through its stamp (model/RecordIndex.h); whoever changes a record's key in
// place calls MarkChanged on its list.
#pragma once

#include "model/Jikoku.h"
#include "model/Mail.h"
#include "model/Nenpi.h"
#include "model/RecordIndex.h"
#include "model/Text.h"
#include "platform/ObList.h"

#include <cstdint>
#include <optional>

namespace record_keys {
inline RecordKey TextKey(const CText& t) { return {t.key1, t.key2, t.key3}; }
inline RecordKey TextMonth(const CText& t) { return {t.key1, t.key2, 0}; }
inline RecordKey MailPage(const CMail& m) { return {m.page, 0, 0}; }
inline RecordKey JikokuPage(const CJikoku& j) { return {j.page, 0, 0}; }
} // namespace record_keys

// Day titles and the memos of all four modes.
class CTextList : public CObList<CText> {
public:
    // The first text with the three keys: the one that is shown and edited.
    std::optional<POSITION> FindFirst(int32_t key1, int32_t key2, int32_t key3) {
        const auto found = m_byKey.First(*this, {key1, key2, key3});
        return found ? std::optional<POSITION>(Unconst(*found)) : std::nullopt;
    }
    // Calls visit(text) for every text with key1 and key2 (the day titles of a
    // month), in list order.
    template <class Visit>
    void ForEachOfMonth(int32_t key1, int32_t key2, Visit visit) const {
        m_byMonth.ForEach(*this, {key1, key2, 0}, [&](CONST_POSITION pos) {
            visit(GetAt(pos));
            return true;
        });
    }

private:
    mutable CRecordIndex<CText, record_keys::TextKey> m_byKey;
    mutable CRecordIndex<CText, record_keys::TextMonth> m_byMonth;
};

// A list whose records a page shows, indexed by page.
template <class T, RecordKey (*PageOf)(const T&)>
class CPagedList : public CObList<T> {
public:
    // Calls visit(record) for every record of page, in list order.
    template <class Visit>
    void ForEachOnPage(int32_t page, Visit visit) const {
        m_byPage.ForEach(*this, {page, 0, 0}, [&](typename CObList<T>::CONST_POSITION pos) {
            visit(this->GetAt(pos));
            return true;
        });
    }

protected:
    mutable CRecordIndex<T, PageOf> m_byPage;
};

// Address-book entries, indexed by page.
class CMailList : public CPagedList<CMail, record_keys::MailPage> {
public:
    // The first entry at row of page.
    std::optional<POSITION> FindFirst(int32_t row, int32_t page) {
        std::optional<CONST_POSITION> found;
        m_byPage.ForEach(*this, {page, 0, 0}, [&](CONST_POSITION pos) {
            if (GetAt(pos).row == row) found = pos;
            return !found;
        });
        return found ? std::optional<POSITION>(Unconst(*found)) : std::nullopt;
    }
};

// Timetables, indexed by page.
class CJikokuList : public CPagedList<CJikoku, record_keys::JikokuPage> {
public:
    // The first timetable of page: the one the page shows and edits.
    std::optional<POSITION> FindFirst(int32_t page) {
        const auto found = m_byPage.First(*this, {page, 0, 0});
        return found ? std::optional<POSITION>(Unconst(*found)) : std::nullopt;
    }
};

using CNenpiList = CObList<CNenpi>;
