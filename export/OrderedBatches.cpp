#include "export/OrderedBatches.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Beyond this many workers the cores, not the workers, are the limit on the
// machines the program runs on, and each more worker only adds the memory of
// its batches.
constexpr unsigned kMostWorkers = 12;
// A batch's buffer keeps its room for the next batch up to this size; one
// that grew past it for a day of huge memos is given back.
constexpr std::size_t kKeptBufferBytes = 1 << 20;

void WriteOnCallingThread(std::size_t count, const std::function<std::unique_ptr<CBatchMaker>()>& newMaker,
                          CByteSink& out) {
    const std::unique_ptr<CBatchMaker> maker = newMaker();
    std::string bytes;
    for (std::size_t batch = 0; batch < count; ++batch) {
        bytes.clear();
        maker->Make(batch, bytes);
        out.Write(bytes);
        if (bytes.capacity() > kKeptBufferBytes) std::string().swap(bytes);
    }
}

// The workers take the batches in order, each into the slot of its number
// in a ring of slots, and the calling thread writes the slots in order. A
// worker takes a batch only when its slot has been written, which bounds the
// bytes held to the ring's size.
class COrderedWriter {
public:
    COrderedWriter(std::size_t count, std::size_t slots) : m_count(count), m_slots(slots) {}

    void Work(CBatchMaker& maker) {
        while (const auto batch = Take()) {
            Slot& slot = SlotOf(*batch);
            try {
                maker.Make(*batch, slot.bytes);
            } catch (...) {
                Fail(std::current_exception());
                return;
            }
            {
                const std::lock_guard lock(m_mutex);
                slot.made = true;
            }
            m_made.notify_one();
        }
    }

    // Runs on the calling thread until every batch is written or one failed.
    void WriteAll(CByteSink& out) {
        for (std::size_t batch = 0; batch < m_count; ++batch) {
            Slot& slot = SlotOf(batch);
            {
                std::unique_lock lock(m_mutex);
                m_made.wait(lock, [&] { return slot.made || m_stop; });
                if (m_stop) return;
            }
            try {
                out.Write(slot.bytes);
            } catch (...) {
                Fail(std::current_exception());
                return;
            }
            slot.bytes.clear();
            if (slot.bytes.capacity() > kKeptBufferBytes) std::string().swap(slot.bytes);
            {
                const std::lock_guard lock(m_mutex);
                slot.made = false;
                ++m_written;
            }
            m_room.notify_one(); // one slot is free: one worker can take it
        }
    }

    // Lets every worker go: those waiting for room end, those making a
    // batch end after it.
    void Stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_room.notify_all();
        m_made.notify_all();
    }

    void Fail(std::exception_ptr failure) {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_failure) m_failure = std::move(failure);
        }
        Stop();
    }

    void RethrowFailure() const {
        if (m_failure) std::rethrow_exception(m_failure);
    }

private:
    struct Slot {
        std::string bytes;
        bool made = false; // the bytes wait to be written
    };

    // The next batch nobody has taken, once its slot is free; none when the
    // batches are all taken or the work stops.
    std::optional<std::size_t> Take() {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [&] { return m_stop || m_next >= m_count || m_next < m_written + m_slots.size(); });
        if (m_stop || m_next >= m_count) return std::nullopt;
        return m_next++;
    }

    Slot& SlotOf(std::size_t batch) { return m_slots[batch % m_slots.size()]; }

    const std::size_t m_count;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_made; // a slot was made, or the work stops
    std::condition_variable m_room; // a slot was written, or the work stops
    std::size_t m_next = 0;         // the first batch no worker has taken
    std::size_t m_written = 0;      // the batches handed to the sink
    bool m_stop = false;
    std::exception_ptr m_failure;
};

} // namespace

unsigned DefaultBatchWorkers() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers); }

void WriteBatchesInOrder(std::size_t count, BatchThreads threads,
                         const std::function<std::unique_ptr<CBatchMaker>()>& newMaker, CByteSink& out) {
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(threads.workers, count));
    if (workers <= 1) {
        WriteOnCallingThread(count, newMaker, out);
        return;
    }
    COrderedWriter writer(count, std::size_t{workers} * (threads.waitingPerWorker + 1));
    std::vector<std::jthread> running;
    running.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) {
        try {
            running.emplace_back([&] {
                std::unique_ptr<CBatchMaker> maker;
                try {
                    maker = newMaker();
                } catch (...) {
                    writer.Fail(std::current_exception());
                    return;
                }
                writer.Work(*maker);
            });
        } catch (const std::system_error&) {
            break; // no more threads to be had: those started do the work
        }
    }
    if (running.empty()) {
        WriteOnCallingThread(count, newMaker, out);
        return;
    }
    writer.WriteAll(out);
    writer.Stop();
    for (std::jthread& worker : running) worker.join();
    writer.RethrowFailure();
}
