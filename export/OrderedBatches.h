// Bytes made in numbered batches on several threads and written in the order
// of their numbers, so that a file made in parallel is the file made by one
// thread.
#pragma once

#include "platform/ByteSink.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Makes the bytes of batches; one maker serves one thread, so it may keep
// state of its own from batch to batch.
class CBatchMaker {
public:
    virtual ~CBatchMaker() = default;
    // Appends the bytes of batch to bytes, which is empty on entry.
    virtual void Make(std::size_t batch, std::string& bytes) = 0;
};

// How the batches are shared out.
struct BatchThreads {
    // The threads that make batches while the calling thread writes them;
    // with 0 or 1 the calling thread makes them itself.
    unsigned workers = 0;
    // How many made batches each worker may have waiting to be written; the
    // bytes held at once stay within workers * (waiting + 1) batches. Enough
    // that the others go on while the system pauses the worker of the next
    // batch to write for a few milliseconds.
    unsigned waitingPerWorker = 6;
};

// The number of workers for work that has no other limit: the machine's
// threads, bounded, since every worker holds batches of its own and beyond
// a dozen they gain little.
unsigned DefaultBatchWorkers();

// Makes the batches 0 to count - 1 and hands each batch's bytes to out, in
// the order of the batches and always on the calling thread, so out needs no
// lock. newMaker is called once on each thread that makes batches, on that
// thread, and gives the maker it uses for all its batches (each maker with
// state of its own). When out or a maker throws, the workers stop after the
// batch they are making and the first exception is rethrown here; nothing
// after the failed batch reaches out.
void WriteBatchesInOrder(std::size_t count, BatchThreads threads,
                         const std::function<std::unique_ptr<CBatchMaker>()>& newMaker, CByteSink& out);
