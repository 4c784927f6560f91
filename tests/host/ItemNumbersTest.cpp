#include "host/ItemNumbers.h"

#include <gtest/gtest.h>

#include <array>

namespace host {
namespace {

// Items that lie side by side, as a walk's tags do.
std::array<double, 5000> items;

TEST(ItemNumbers, KeepsEveryNumberWhileItGrowsAndForgetsThemWhenCleared)
{
    ItemNumbers numbers;
    // A small walk, a large one that grows from no room, and a small one after it.
    for (const int count : {10, 5000, 3}) {
        SCOPED_TRACE(count);
        numbers.clearKeepingSmallRoom();
        for (int item = 0; item < count; ++item) {
            ItemNumbers::Place place = numbers.find(items.data() + item);
            ASSERT_FALSE(place.known());
            // Numbers need not follow one another: a walk skips those of items it lists unnumbered.
            place.take(3 * item);
        }
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(count));
        for (int item = 0; item < count; ++item) {
            const ItemNumbers::Place place = numbers.find(items.data() + item);
            ASSERT_TRUE(place.known());
            EXPECT_EQ(place.number(), 3 * item);
        }
        EXPECT_FALSE(numbers.find(items.data() + count).known());
        // A place that is not taken adds nothing.
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(count));
    }
}

TEST(ItemNumbers, ReservingKeepsWhatIsThere)
{
    ItemNumbers numbers;
    numbers.find(items.data() + 1).take(7);
    numbers.reserve(4000);
    numbers.reserve(2);
    EXPECT_EQ(numbers.find(items.data() + 1).number(), 7);
    EXPECT_FALSE(numbers.find(nullptr).known());
}

} // namespace
} // namespace host
