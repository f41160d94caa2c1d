// CObList: an ordered list that owns its elements. Positions are iterators that
// stay valid while other elements are appended or removed.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>

template <class T>
class CObList {
    using Storage = std::list<std::unique_ptr<T>>;

public:
    using POSITION = typename Storage::iterator;
    using CONST_POSITION = typename Storage::const_iterator;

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
        V& operator*() const { return **m_it; }
        V* operator->() const { return m_it->get(); }
        Iterator& operator++() { ++m_it; return *this; }
        Iterator operator++(int) { auto old = *this; ++m_it; return old; }
        Iterator& operator--() { --m_it; return *this; }
        Iterator operator--(int) { auto old = *this; --m_it; return old; }
        It position() const { return m_it; }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        It m_it{};
    };
    using iterator = Iterator<POSITION, T>;
    using const_iterator = Iterator<CONST_POSITION, const T>;

    POSITION AddTail(std::unique_ptr<T> element) {
        m_items.push_back(std::move(element));
        return std::prev(m_items.end());
    }
    T& GetAt(POSITION pos) { return **pos; }
    const T& GetAt(CONST_POSITION pos) const { return **pos; }
    // The first and the last element; the list must not be empty.
    T& GetHead() { return *m_items.front(); }
    T& GetTail() { return *m_items.back(); }
    void RemoveAt(POSITION pos) { m_items.erase(pos); }
    void RemoveAll() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    void swap(CObList& other) noexcept { m_items.swap(other.m_items); }

private:
    Storage m_items;
};
