/*
 * Fills each allocated object with a byte derived from its address and checks all of its bytes
 * just before freeing it, so that objects which overlap spoil each other's marks. One test
 * compares heap use before and after; the other lets several threads free what the main thread
 * allocated. Objects are kept with their sizes because FreeObject takes both.
 */
#include "toolkit/base/VEXAMemoryManager.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <random>
#include <span>
#include <thread>
#include <vector>

namespace {

using Objects = std::vector<std::span<char>>;

char markOf(std::span<char> object)
{
    return static_cast<char>(std::hash<char*>()(object.data()) / 16);
}

/// Of all the sizes that are pooled, and some that are not.
void allocate(Objects& objects, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t size = 1 + i % 600;
        const auto object =
            objects.emplace_back(static_cast<char*>(VEXAMemoryManager::AllocateObject(size)), size);
        std::ranges::fill(object, markOf(object));
    }
}

void freeAtRandom(Objects& objects, std::size_t left)
{
    // The generator has its default seed, so the order of freeing does not change from run to run.
    std::ranges::shuffle(objects, std::mt19937());
    for (; objects.size() > left; objects.pop_back()) {
        const std::span<char> object = objects.back();
        ASSERT_EQ(std::string(object.begin(), object.end()), std::string(object.size(), markOf(object)));
        VEXAMemoryManager::FreeObject(object.data(), object.size());
    }
}

std::size_t bytesInUse()
{
    // Directly mapped blocks are not part of uordblks, so the two are added.
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

TEST(ObjectMemory, ObjectsNeverOverlapAndTheirMemoryGoesBackWithThem)
{
    const std::size_t before = bytesInUse();
    Objects objects;
    allocate(objects, 60'000);
    freeAtRandom(objects, 20'000);
    allocate(objects, 20'000);
    freeAtRandom(objects, 0);
    // The 60000 objects of 300.5 bytes on average made the 18 MB, and up to a third of that may
    // stay behind.
    EXPECT_LT(bytesInUse(), before + 6'000'000) << "18 MB were taken";
}

TEST(ObjectMemory, ThreadsFreeWhatOthersAllocatedWhileThoseGoOn)
{
    std::vector<Objects> shares(4);
    for (Objects& share : shares)
        allocate(share, 5'000);
    // Declared after shares, so the threads are joined before the objects they use are destroyed.
    std::vector<std::jthread> threads;
    for (Objects& share : shares) {
        threads.emplace_back([&share] {
            allocate(share, 5'000);
            freeAtRandom(share, 0);
        });
    }
    Objects own;
    allocate(own, 20'000);
    freeAtRandom(own, 0);
}

} // namespace
