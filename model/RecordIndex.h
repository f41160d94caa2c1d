// CRecordIndex: the elements of one list grouped by a key, each group in list
// order, so that finding a record or drawing the records of one page costs
// the size of the group, not of the list. It is a cache, never a second
// source of truth: every lookup first compares the list's stamp, rebuilds
// after a removal, swap or announced key change (the first lookup after one
// walks the list instead, the second rebuilds), and takes in what was
// appended since. The list must announce in-place key changes (MarkChanged).
#pragma once

#include "platform/ObList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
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

// The first and last entry of a group of an index, by their places in its
// entries.
struct RecordGroup {
    uint32_t first, last;
};

// The groups of an index by key: an open-addressed table in one array, so
// that building the index of a million records costs no allocation per
// group (a start builds the indexes of the lists it shows first).
class RecordGroupTable {
public:
    void Clear() {
        m_slots.clear();
        m_size = 0;
    }

    const RecordGroup* Find(const RecordKey& key) const {
        if (m_slots.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = Next(i)) {
            const Slot& slot = m_slots[i];
            if (!slot.used) return nullptr;
            if (slot.key == key) return &slot.group;
        }
    }

    // The group of key; a new one that starts and ends at index when there
    // is none.
    RecordGroup& FindOrAdd(const RecordKey& key, uint32_t index) {
        if ((m_size + 1) * 4 > m_slots.size() * 3) Grow();
        std::size_t i = Home(key);
        for (; m_slots[i].used; i = Next(i))
            if (m_slots[i].key == key) return m_slots[i].group;
        m_slots[i] = Slot{key, {index, index}, true};
        ++m_size;
        return m_slots[i].group;
    }

private:
    struct Slot {
        RecordKey key;
        RecordGroup group{};
        bool used = false;
    };

    // The hash's bits mixed once more, since the slot is taken from its low
    // bits alone.
    std::size_t Home(const RecordKey& key) const {
        uint64_t h = RecordKeyHash{}(key);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDu;
        h ^= h >> 33;
        return static_cast<std::size_t>(h) & (m_slots.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    // Twice the room, every key placed again.
    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(m_slots.size() * 2, 16));
        old.swap(m_slots);
        m_size = 0;
        for (const Slot& slot : old)
            if (slot.used) FindOrAdd(slot.key, 0) = slot.group;
    }

    std::vector<Slot> m_slots; // empty, or a power of two long and at most three quarters used
    std::size_t m_size = 0;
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
        if (NeedsRebuild(list) && m_walkedStamp != list.Stamp()) {
            // The first lookup since the list changed walks it instead: a
            // walk reads the records once and allocates nothing, where the
            // index of a large list costs many times that (a start looks up
            // one memo of a freshly loaded file). The next one builds it.
            m_walkedStamp = list.Stamp();
            for (auto it = list.begin(); it != list.end(); ++it)
                if (KeyOf(*it) == key && !visit(it.position())) return;
            return;
        }
        Refresh(list);
        const RecordGroup* group = m_groups.Find(key);
        if (!group) return;
        for (uint32_t i = group->first; i != kNone; i = m_entries[i].next)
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
    using Group = RecordGroup;

    // A change other than appending: the entries are of another list.
    bool NeedsRebuild(const List& list) const {
        return list.Stamp() != m_stamp || static_cast<std::size_t>(list.GetCount()) < m_entries.size();
    }

    void Refresh(const List& list) {
        const auto count = static_cast<std::size_t>(list.GetCount());
        if (NeedsRebuild(list)) {
            m_entries.clear();
            m_groups.Clear();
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
        Group& group = m_groups.FindOrAdd(key, index);
        if (group.first == index) return;
        m_entries[group.last].next = index;
        group.last = index;
    }

    uint64_t m_stamp = 0;         // no list has stamp 0
    uint64_t m_walkedStamp = 0;   // the stamp of the list when a lookup last walked it
    std::vector<Entry> m_entries; // in list order
    RecordGroupTable m_groups;
};
