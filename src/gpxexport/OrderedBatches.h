#pragma once
// An ordered pipeline on two cores. Items are read in batches on the
// calling thread; while a helper thread and the calling thread convert one
// batch, the calling thread reads the next; then the results of the batch
// are delivered on the calling thread in the order the items were read.
// It knows nothing of what the items are or what converting them means.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "TaskThread.h"

namespace fc2gpx {

struct BatchLimits {
    std::size_t maxItems = 1024;        // a batch ends at whichever limit comes first,
    std::size_t maxWeight = 1 << 16;    // which keeps memory flat
    std::size_t minShared = 64;         // the helper joins in from a batch this large
    std::size_t grab = 8;               // items a thread takes at a time
};

// Item: default-constructible, movable, false when empty (a smart pointer).
// Result: default-constructible; reused from batch to batch.
template <class Item, class Result>
class OrderedBatches {
public:
    explicit OrderedBatches(BatchLimits limits = {}) : m_limits(limits) {}
    ~OrderedBatches() { m_helper.reset(); } // before the batches it may still be working on
    OrderedBatches(const OrderedBatches&) = delete;
    OrderedBatches& operator=(const OrderedBatches&) = delete;

    // Runs the sequence that starts with `first`, through the steps of
    // `steps`, an object with these members:
    //   Item read()               the next item, empty at the end. When it throws, the items
    //                             read before are still delivered, then the exception leaves run().
    //   size_t weigh(const Item&) the item's share of BatchLimits::maxWeight.
    //   void addHelper()          called once, on this thread, before the helper thread's
    //                             first task; may throw, which ends run().
    //   void convert(int thread, Item&, Result&)
    //                             thread 0 is the calling thread, 1 the helper; must not throw.
    //   void deliver(Item&, Result&)
    //                             on the calling thread, in reading order; may throw, which
    //                             ends run(). The item is released after it.
    //   void batchDone(size_t items, size_t weight)
    //                             after the last delivery of each batch; may throw, which ends run().
    template <class Steps>
    void run(Item first, Steps& steps)
    {
        // Whatever way run() ends, the helper is idle and no item is kept.
        struct Settle {
            OrderedBatches& self;
            ~Settle()
            {
                if (self.m_helper)
                    self.m_helper->wait();
                for (Batch& b : self.m_batches)
                    b.items.clear();
            }
        } settle{*this};

        Item pending = std::move(first);
        Batch* current = &m_batches[0];
        Batch* following = &m_batches[1];
        std::exception_ptr readError = fill(*current, pending, steps);
        while (!current->items.empty()) {
            if (!m_helper && current->items.size() >= m_limits.minShared && std::thread::hardware_concurrency() > 1) {
                steps.addHelper();
                m_helper = std::make_unique<TaskThread>();
            }
            if (m_helper)
                m_helper->start([this, &steps, current] { share(*current, steps, 1); });
            if (!readError)
                readError = fill(*following, pending, steps);
            else
                following->items.clear();
            share(*current, steps, 0);
            if (m_helper)
                m_helper->wait();
            for (std::size_t i = 0; i < current->items.size(); ++i) {
                steps.deliver(current->items[i], current->results[i]);
                current->items[i] = Item();
            }
            const std::size_t delivered = current->items.size();
            current->items.clear();
            steps.batchDone(delivered, current->weight);
            std::swap(current, following);
        }
        if (readError)
            std::rethrow_exception(readError);
    }

private:
    struct Batch {
        std::vector<Item> items;
        std::vector<Result> results;
        std::atomic<std::size_t> next{0};
        std::size_t weight = 0;
    };

    // Reads up to a batch; `pending` is the item read ahead. A failure to
    // read ends the batch and is handed back.
    template <class Steps>
    std::exception_ptr fill(Batch& batch, Item& pending, Steps& steps)
    {
        batch.items.clear();
        batch.next = 0;
        batch.weight = 0;
        std::exception_ptr error;
        try {
            while (pending) {
                batch.weight += steps.weigh(pending);
                batch.items.push_back(std::move(pending));
                pending = steps.read();
                if (batch.items.size() >= m_limits.maxItems || batch.weight >= m_limits.maxWeight)
                    break;
            }
        } catch (...) {
            pending = Item();
            error = std::current_exception();
        }
        if (batch.results.size() < batch.items.size())
            batch.results.resize(batch.items.size());
        return error;
    }

    // Small items are taken a few at a time, which keeps the two threads
    // off each other's cache lines.
    template <class Steps>
    void share(Batch& batch, Steps& steps, int thread) const
    {
        const std::size_t grab = m_limits.grab;
        const std::size_t n = batch.items.size();
        for (std::size_t first; (first = batch.next.fetch_add(grab)) < n;)
            for (std::size_t i = first; i < std::min(first + grab, n); ++i)
                steps.convert(thread, batch.items[i], batch.results[i]);
    }

    BatchLimits m_limits;
    Batch m_batches[2];
    std::unique_ptr<TaskThread> m_helper;
};

} // namespace fc2gpx
