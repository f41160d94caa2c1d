// CNodePool and CPoolAllocator: the node storage of a linked list. Nodes are
// carved from chunks that double in size (from 4 KB up to 1 MB), so a list
// that grows by a hundred thousand elements makes a few dozen allocations
// instead of one per element; a freed node is kept for the next one. The
// chunks go back when the last list sharing the pool goes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class CNodePool {
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;

    // A block of size bytes. The first request fixes the pool's block size;
    // blocks of any other size come from the general heap.
    void* Allocate(std::size_t size) {
        if (m_blockSize == 0) m_blockSize = std::max(size, sizeof(FreeBlock));
        if (size != m_blockSize) return ::operator new(size);
        if (m_free) {
            FreeBlock* block = m_free;
            m_free = block->next;
            return block;
        }
        if (m_next == m_end) AddChunk();
        void* block = m_next;
        m_next += m_blockSize;
        return block;
    }

    void Free(void* block, std::size_t size) noexcept {
        if (size != m_blockSize) {
            ::operator delete(block);
            return;
        }
        m_free = ::new (block) FreeBlock{m_free};
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kFirstChunk = 4 * 1024;
    static constexpr std::size_t kLargestChunk = 1024 * 1024;

    void AddChunk() {
        const std::size_t blocks = std::max<std::size_t>(1, m_chunkBytes / m_blockSize);
        m_chunks.push_back(std::make_unique_for_overwrite<Chunk[]>(blocks * m_blockSize / sizeof(Chunk) + 1));
        m_next = reinterpret_cast<std::byte*>(m_chunks.back().get());
        m_end = m_next + blocks * m_blockSize;
        m_chunkBytes = std::min(2 * m_chunkBytes, kLargestChunk);
    }

    // Chunk storage aligned for any node.
    struct alignas(std::max_align_t) Chunk {
        std::byte bytes[alignof(std::max_align_t)];
    };

    std::size_t m_blockSize = 0;
    std::size_t m_chunkBytes = kFirstChunk;
    std::vector<std::unique_ptr<Chunk[]>> m_chunks;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    FreeBlock* m_free = nullptr;
};

// The allocator of a list whose nodes come from one shared pool. It travels
// with the nodes when lists are moved or swapped.
template <class T>
class CPoolAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    CPoolAllocator() : m_pool(std::make_shared<CNodePool>()) {}
    template <class U>
    CPoolAllocator(const CPoolAllocator<U>& other) noexcept : m_pool(other.m_pool) {}

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(m_pool->Allocate(sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        m_pool->Free(p, sizeof(T));
    }

    template <class U>
    friend bool operator==(const CPoolAllocator& a, const CPoolAllocator<U>& b) noexcept {
        return a.m_pool == b.m_pool;
    }

private:
    template <class U>
    friend class CPoolAllocator;
    std::shared_ptr<CNodePool> m_pool;
};
