/*
 * Checks OrderedBatches with Squares as the handler. run() takes the first item and the handler.
 * The handler gives further items through read() until it returns null. convert() runs on thread
 * index 0 or 1, and deliver() receives each item with its result in reading order. batchDone()
 * reports each batch's item count and weight, and addHelper() counts extra threads. The cases show
 * ordering, batch sizes and helper use, and how a failed read or delivery ends a run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "gpxexport/OrderedBatches.h"

namespace fc2gpx {
namespace {

using Item = std::unique_ptr<int>;

// Reads 1..n, converts each to its square, collects what is delivered.
struct Squares {
    int n;
    // Item numbers start at 1, so -1 never matches and means no failure.
    int failAt = -1; // reading item failAt throws
    // Starts at 2 because item 1 is handed to run() as the first item.
    int next = 2;
    int helpers = 0;
    std::vector<int> delivered;
    // Two slots, so a thread index other than 0 or 1 would fall outside the vector.
    std::vector<int> threadsUsed = std::vector<int>(2, 0);
    std::vector<std::size_t> batchItems;

    int stopAt = -1; // delivering item stopAt throws

    Item read()
    {
        if (next == failAt)
            throw std::runtime_error("read failed");
        // A null item tells OrderedBatches the input has ended.
        return next <= n ? std::make_unique<int>(next++) : nullptr;
    }
    std::size_t weigh(const Item&) const { return 1; }
    void addHelper() { ++helpers; }
    void convert(int thread, Item& item, long& result)
    {
        result = static_cast<long>(*item) * *item;
        ++threadsUsed[static_cast<std::size_t>(thread)];
    }
    void deliver(Item& item, long& result)
    {
        // A failed ASSERT returns only from deliver(), not from the test.
        ASSERT_TRUE(item);
        EXPECT_EQ(result, static_cast<long>(*item) * *item);
        if (*item == stopAt)
            throw std::logic_error("stop");
        delivered.push_back(*item);
    }
    void batchDone(std::size_t items, std::size_t weight)
    {
        EXPECT_EQ(items, weight); // every item weighs 1
        batchItems.push_back(items);
    }

    void run(OrderedBatches<Item, long>& batches, int stopDeliveringAt = -1)
    {
        stopAt = stopDeliveringAt;
        batches.run(std::make_unique<int>(1), *this);
    }
};

std::vector<int> upTo(int n)
{
    std::vector<int> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

TEST(OrderedBatchesTest, DeliversEveryItemInReadingOrder)
{
    for (const int n : {1, 63, 64, 1000, 5000}) {
        OrderedBatches<Item, long> batches({100, 1 << 16, 64});
        Squares s{n};
        s.run(batches);
        EXPECT_EQ(s.delivered, upTo(n)) << n;
        // With 100 items per batch, n = 1000 gives 10 batches and n = 63 gives one batch of 63.
        EXPECT_EQ(s.batchItems.size(), static_cast<std::size_t>((n + 99) / 100)) << n;
        EXPECT_EQ(s.batchItems.front(), std::min<std::size_t>(100, static_cast<std::size_t>(n))) << n;
        EXPECT_EQ(s.threadsUsed[0] + s.threadsUsed[1], n) << n;
        EXPECT_LE(s.helpers, 1) << n;
        if (n < 64) {
            EXPECT_EQ(s.helpers, 0) << n; // small work stays on one thread
        }
    }
}

TEST(OrderedBatchesTest, ItemsReadBeforeAReadFailureAreDeliveredFirst)
{
    OrderedBatches<Item, long> batches({10, 1 << 16, 4});
    // Reading item 57 throws; items 1 to 56, read before it, must still be delivered before the
    // exception escapes.
    Squares s{100, 57};
    EXPECT_THROW(s.run(batches), std::runtime_error);
    EXPECT_EQ(s.delivered, upTo(56));
}

TEST(OrderedBatchesTest, AFailureToDeliverEndsTheRunAndTheObjectCanRunAgain)
{
    OrderedBatches<Item, long> batches({10, 1 << 16, 4});
    Squares stopped{1000};
    // Delivering item 35 throws, so 1 to 34 are delivered. The same object must then run 300 items
    // in full.
    EXPECT_THROW(stopped.run(batches, 35), std::logic_error);
    EXPECT_EQ(stopped.delivered, upTo(34));
    Squares again{300};
    again.run(batches);
    EXPECT_EQ(again.delivered, upTo(300));
}

} // namespace
} // namespace fc2gpx
