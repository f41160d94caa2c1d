// Batches made on several threads and written in their order: the bytes of
// one thread whatever the number of workers, the sink on the calling thread,
// the bytes held bounded, and a failure on either side stopping the workers
// and coming out of the call.
#include "export/OrderedBatches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Every batch is its number and a semicolon. Every fifth batch takes longer,
// so that the batches after it are made before it.
class NumberMaker final : public CBatchMaker {
public:
    struct Shared {
        std::mutex mutex;
        std::vector<std::set<std::thread::id>> threadsOfMaker; // where each maker ran
        std::atomic<std::size_t> started{0};
        std::atomic<std::size_t> written{0};
        std::atomic<std::size_t> mostHeld{0}; // batches begun and not yet written
        std::size_t failAt = SIZE_MAX;        // the batch whose making throws
    };

    explicit NumberMaker(Shared& shared) : m_shared(shared) {
        const std::lock_guard lock(shared.mutex);
        m_index = shared.threadsOfMaker.size();
        shared.threadsOfMaker.emplace_back();
    }

    void Make(std::size_t batch, std::string& bytes) override {
        const std::size_t held = ++m_shared.started - m_shared.written;
        for (std::size_t most = m_shared.mostHeld;
             held > most && !m_shared.mostHeld.compare_exchange_weak(most, held);) {}
        {
            const std::lock_guard lock(m_shared.mutex);
            m_shared.threadsOfMaker[m_index].insert(std::this_thread::get_id());
        }
        if (batch == m_shared.failAt) throw std::runtime_error("batch failed");
        if (batch % 5 == 0) std::this_thread::sleep_for(200us);
        bytes += std::to_string(batch) + ";";
    }

private:
    Shared& m_shared;
    std::size_t m_index = 0;
};

// Keeps what it is given and notes the thread it was called on; throws
// instead of taking the piece numbered failAt.
class RecordingSink final : public CByteSink {
public:
    explicit RecordingSink(NumberMaker::Shared& shared) : m_shared(shared) {}
    void Write(std::string_view bytes) override {
        if (pieces == failAt) throw std::runtime_error("disk full");
        ++pieces;
        threads.insert(std::this_thread::get_id());
        if (slow) std::this_thread::sleep_for(100us);
        bytes_ += bytes;
        ++m_shared.written;
    }

    std::string bytes_;
    std::size_t pieces = 0;
    std::size_t failAt = SIZE_MAX;
    bool slow = false;
    std::set<std::thread::id> threads;

private:
    NumberMaker::Shared& m_shared;
};

std::string Numbers(std::size_t count) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i) all += std::to_string(i) + ";";
    return all;
}

struct OrderCase {
    unsigned workers, waiting;
    std::size_t count;
};

class BatchOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BatchOrderTest, WritesTheBatchesInTheirOrderOnTheCallingThread) {
    const OrderCase c = GetParam();
    NumberMaker::Shared shared;
    RecordingSink sink(shared);
    WriteBatchesInOrder(
        c.count, {c.workers, c.waiting}, [&] { return std::make_unique<NumberMaker>(shared); }, sink);

    EXPECT_EQ(sink.bytes_, Numbers(c.count));
    EXPECT_EQ(sink.pieces, c.count);
    if (c.count > 0) {
        EXPECT_EQ(sink.threads, std::set{std::this_thread::get_id()});
    }
    EXPECT_LE(shared.threadsOfMaker.size(), std::max(c.workers, 1u));
    for (const auto& threads : shared.threadsOfMaker) EXPECT_LE(threads.size(), 1u) << "a maker shared by threads";
}

INSTANTIATE_TEST_SUITE_P(Workers, BatchOrderTest,
                         ::testing::Values(OrderCase{0, 2, 7}, OrderCase{1, 2, 7}, OrderCase{3, 1, 60},
                                           OrderCase{8, 2, 300}, OrderCase{4, 2, 0}, OrderCase{4, 2, 1},
                                           OrderCase{16, 1, 3}));

TEST(OrderedBatches, HoldsNoMoreBatchesThanEachWorkerMayHaveWaiting) {
    NumberMaker::Shared shared;
    RecordingSink sink(shared);
    sink.slow = true; // the workers would run ahead if nothing held them
    WriteBatchesInOrder(
        400, {4, 1}, [&] { return std::make_unique<NumberMaker>(shared); }, sink);
    EXPECT_EQ(sink.bytes_, Numbers(400));
    EXPECT_LE(shared.mostHeld, 4u * (1 + 1));
}

TEST(OrderedBatches, ASinkThatThrowsStopsTheWorkersAndTheErrorComesOut) {
    NumberMaker::Shared shared;
    RecordingSink sink(shared);
    sink.failAt = 5;
    EXPECT_THROW(
        {
            WriteBatchesInOrder(
                10000, {4, 2}, [&] { return std::make_unique<NumberMaker>(shared); }, sink);
        },
        std::runtime_error);
    EXPECT_EQ(sink.bytes_, Numbers(5));
    // Only what the slots had room for was made: the workers did not go on.
    EXPECT_LE(shared.started, 5u + 4u * 3u);
}

TEST(OrderedBatches, AMakerThatThrowsStopsTheWorkAndNothingAfterItIsWritten) {
    NumberMaker::Shared shared;
    shared.failAt = 37;
    RecordingSink sink(shared);
    EXPECT_THROW(
        {
            WriteBatchesInOrder(
                10000, {4, 2}, [&] { return std::make_unique<NumberMaker>(shared); }, sink);
        },
        std::runtime_error);
    EXPECT_LE(sink.pieces, 37u);
    EXPECT_EQ(sink.bytes_, Numbers(sink.pieces));
    EXPECT_LE(shared.started, 37u + 4u * 3u);
}

TEST(OrderedBatches, AWorkerThatCannotMakeItsMakerEndsTheWork) {
    NumberMaker::Shared shared;
    RecordingSink sink(shared);
    std::atomic<int> made{0};
    EXPECT_THROW(
        {
            WriteBatchesInOrder(
                1000, {4, 2},
                [&]() -> std::unique_ptr<CBatchMaker> {
                    if (++made == 3) throw std::runtime_error("no memory");
                    return std::make_unique<NumberMaker>(shared);
                },
                sink);
        },
        std::runtime_error);
    EXPECT_EQ(sink.bytes_, Numbers(sink.pieces));
}

} // namespace
