// CObList: an ordered list that owns its elements. Positions are iterators that
// stay valid while other elements are appended or removed. Elements live in
// the list's nodes, which come from a pool (platform/NodePool.h), so a large
// document loads without an allocation per record.
//
// Every change other than appending (a removal, a swap, a move, an element's
// key edited in place and announced by MarkChanged) gives the list a new
// stamp, unique among all lists of its type. A cache of the list's contents
// is valid while the stamp is the one it was built at; appended elements are
// the ones past the count it saw.
#pragma once

#include "platform/NodePool.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

template <class T>
class CObList {
    using Storage = std::list<T, CPoolAllocator<T>>;

public:
    using POSITION = typename Storage::iterator;
    using CONST_POSITION = typename Storage::const_iterator;
    using value_type = T;

    // Iteration yields the elements themselves, in list order.
    template <class It, class V>
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;
        Iterator() = default;
        explicit Iterator(It it) : m_it(it) {}
        V& operator*() const { return *m_it; }
        V* operator->() const { return &*m_it; }
        Iterator& operator++() {
            ++m_it;
            return *this;
        }
        Iterator operator++(int) {
            auto old = *this;
            ++m_it;
            return old;
        }
        Iterator& operator--() {
            --m_it;
            return *this;
        }
        Iterator operator--(int) {
            auto old = *this;
            --m_it;
            return old;
        }
        It position() const { return m_it; }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        It m_it{};
    };
    using iterator = Iterator<POSITION, T>;
    using const_iterator = Iterator<CONST_POSITION, const T>;

    CObList() = default;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    CObList(CObList&& other) noexcept : m_items(std::move(other.m_items)) { other.MarkChanged(); }
    CObList& operator=(CObList&& other) noexcept {
        m_items = std::move(other.m_items);
        MarkChanged();
        other.MarkChanged();
        return *this;
    }
    ~CObList() = default;

    // Appends the element's value; element must not be null.
    POSITION AddTail(std::unique_ptr<T> element) {
        m_items.push_back(std::move(*element));
        return std::prev(m_items.end());
    }
    // Appends a default-constructed element, to be filled in place.
    T& AddNew() { return m_items.emplace_back(); }
    T& GetAt(POSITION pos) { return *pos; }
    const T& GetAt(CONST_POSITION pos) const { return *pos; }
    // The first and the last element; the list must not be empty.
    T& GetHead() { return m_items.front(); }
    T& GetTail() { return m_items.back(); }
    void RemoveAt(POSITION pos) {
        m_items.erase(pos);
        MarkChanged();
    }
    // The element at a place in list order, counted from 0, and the place of
    // an element: both walk the list.
    POSITION PositionAt(std::size_t index) { return std::next(m_items.begin(), static_cast<std::ptrdiff_t>(index)); }
    std::size_t IndexOf(CONST_POSITION pos) const {
        return static_cast<std::size_t>(std::distance(m_items.cbegin(), pos));
    }
    // Puts the element at that place; at the end it is an append.
    POSITION InsertAt(std::size_t index, T element) {
        const bool append = index == m_items.size();
        const POSITION pos = m_items.insert(PositionAt(index), std::move(element));
        if (!append) MarkChanged();
        return pos;
    }
    void RemoveAll() {
        m_items.clear();
        MarkChanged();
    }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    void swap(CObList& other) noexcept {
        m_items.swap(other.m_items);
        MarkChanged();
        other.MarkChanged();
    }

    // The position of an element reached through the const side.
    POSITION Unconst(CONST_POSITION pos) { return m_items.erase(pos, pos); }

    uint64_t Stamp() const { return m_stamp; }
    // Call after changing what a cache of the list is keyed on.
    void MarkChanged() noexcept { m_stamp = s_nextStamp.fetch_add(1, std::memory_order_relaxed); }

private:
    Storage m_items;
    inline static std::atomic<uint64_t> s_nextStamp{1};
    uint64_t m_stamp = s_nextStamp.fetch_add(1, std::memory_order_relaxed);
};
