// CRecordIndex: the elements of one list grouped by a key, each group in list
// order, so that finding a record or drawing the records of one page costs
// the size of the group, not of the list. It is a cache, never a second
// source of truth: every lookup first compares the list's stamp, rebuilds
// after a removal, swap or announced key change, and takes in what was
// appended since. The list must announce in-place key changes (MarkChanged).
#pragma once

#include "platform/ObList.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

// Up to three ints that group records (a date, a row and a page, a page).
struct RecordKey {
    int32_t a = 0, b = 0, c = 0;
    friend bool operator==(const RecordKey&, const RecordKey&) = default;
};

struct RecordKeyHash {
    std::size_t operator()(const RecordKey& k) const noexcept {
        uint64_t h = static_cast<uint32_t>(k.a);
        h = h * 0x9E3779B97F4A7C15u ^ static_cast<uint32_t>(k.b);
        h = h * 0x9E3779B97F4A7C15u ^ static_cast<uint32_t>(k.c);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

template <class T, RecordKey (*KeyOf)(const T&)>
class CRecordIndex {
public:
    using List = CObList<T>;
    using Position = typename List::CONST_POSITION;

    // Calls visit(position) for each element of list with key, in list order,
    // until visit returns false.
    template <class Visit>
    void ForEach(const List& list, const RecordKey& key, Visit visit) {
        Refresh(list);
        const auto group = m_groups.find(key);
        if (group == m_groups.end()) return;
        for (uint32_t i = group->second.first; i != kNone; i = m_entries[i].next)
            if (!visit(m_entries[i].pos)) return;
    }

    // The first element of list with key.
    std::optional<Position> First(const List& list, const RecordKey& key) {
        std::optional<Position> found;
        ForEach(list, key, [&](Position pos) {
            found = pos;
            return false;
        });
        return found;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        Position pos;
        uint32_t next; // the next entry of the same group
    };
    struct Group {
        uint32_t first, last;
    };

    void Refresh(const List& list) {
        const auto count = static_cast<std::size_t>(list.GetCount());
        if (list.Stamp() != m_stamp || count < m_entries.size()) {
            m_entries.clear();
            m_groups.clear();
            m_groups.reserve(count);
            m_entries.reserve(count);
            m_stamp = list.Stamp();
        }
        if (count == m_entries.size()) return;
        // Only appended since: the new elements are the last ones.
        auto it = std::prev(list.end(), static_cast<std::ptrdiff_t>(count - m_entries.size()));
        for (; it != list.end(); ++it) Add(it.position(), KeyOf(*it));
    }

    void Add(Position pos, const RecordKey& key) {
        const auto index = static_cast<uint32_t>(m_entries.size());
        m_entries.push_back({pos, kNone});
        const auto [group, added] = m_groups.try_emplace(key, Group{index, index});
        if (added) return;
        m_entries[group->second.last].next = index;
        group->second.last = index;
    }

    uint64_t m_stamp = 0;         // no list has stamp 0
    std::vector<Entry> m_entries; // in list order
    std::unordered_map<RecordKey, Group, RecordKeyHash> m_groups;
};
