#pragma once

#include "toolkit/base/SingleThreaded.h"
#include "toolkit/base/VEXAMemoryManager.h"
#include "toolkit/geometry/VEXAWeightPoint.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace vexa {

/// The data of a spline curve in one block of the object pool: a header, then the control points,
/// then the knots. A model has a few splines to each face; one block to each is one allocation, one
/// free and one stretch of memory to visit in place of three. Copies share the block, which counts
/// them as a shared_ptr would, so that one thread may copy a spline that another reads.
template <int N>
class SplineStore {
public:
    using Point = VEXAWeightPoint<N>;
    static_assert(std::is_trivially_copyable_v<Point> && std::is_trivially_destructible_v<Point>);

    struct Block {
        std::atomic<std::size_t> owners;
        double fuzz;
        int degree;
        bool rational;
        std::uint32_t knotCount;
        std::uint32_t pointCount;
        std::uint32_t knotCapacity;
        std::uint32_t pointCapacity;
        std::size_t bytes;
        Point* points;
        double* knots;

        [[nodiscard]] std::span<double> knotList() { return {knots, knotCount}; }
        [[nodiscard]] std::span<const double> knotList() const { return {knots, knotCount}; }
        [[nodiscard]] std::span<Point> pointList() { return {points, pointCount}; }
        [[nodiscard]] std::span<const Point> pointList() const { return {points, pointCount}; }
        /// Adds copies at the ends of the lists, which have room for them.
        void append(std::span<const Point> morePoints, std::span<const double> moreKnots)
        {
            std::uninitialized_copy(morePoints.begin(), morePoints.end(), points + pointCount);
            std::uninitialized_copy(moreKnots.begin(), moreKnots.end(), knots + knotCount);
            pointCount += static_cast<std::uint32_t>(morePoints.size());
            knotCount += static_cast<std::uint32_t>(moreKnots.size());
        }
    };

    SplineStore() = default;
    SplineStore(const SplineStore& other) noexcept : block_(other.block_)
    {
        if (block_)
            addOwner(*block_);
    }
    SplineStore(SplineStore&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SplineStore& operator=(SplineStore other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SplineStore() { release(); }

    /// A block that holds copies of the points and the knots, with room for as many as given, at least
    /// as many as there are. The rest of the room is left raw: see append.
    [[nodiscard]] static SplineStore copyOf(std::span<const Point> points, std::span<const double> knots,
                                            std::size_t pointRoom = 0, std::size_t knotRoom = 0)
    {
        pointRoom = std::max(pointRoom, points.size());
        knotRoom = std::max(knotRoom, knots.size());
        if (std::max(pointRoom, knotRoom) > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_array_new_length();
        const std::size_t pointsAt = roundedUp(sizeof(Block), alignof(Point));
        const std::size_t knotsAt = roundedUp(pointsAt + pointRoom * sizeof(Point), alignof(double));
        const std::size_t bytes = knotsAt + knotRoom * sizeof(double);
        auto* memory = static_cast<std::byte*>(VEXAMemoryManager::AllocateObject(bytes));
        SplineStore store;
        store.block_ = ::new (memory) Block{};
        Block& block = *store.block_;
        block.owners.store(1, std::memory_order_relaxed);
        block.bytes = bytes;
        block.pointCapacity = static_cast<std::uint32_t>(pointRoom);
        block.knotCapacity = static_cast<std::uint32_t>(knotRoom);
        block.points = static_cast<Point*>(static_cast<void*>(memory + pointsAt));
        block.knots = static_cast<double*>(static_cast<void*>(memory + knotsAt));
        block.append(points, knots);
        return store;
    }

    explicit operator bool() const { return block_ != nullptr; }
    Block* operator->() const { return block_; }
    Block& operator*() const { return *block_; }
    [[nodiscard]] bool isShared() const
    {
        return block_ && block_->owners.load(std::memory_order_acquire) > 1;
    }
    [[nodiscard]] friend bool operator==(const SplineStore& one, const SplineStore& other)
    {
        return one.block_ == other.block_;
    }

private:
    static constexpr std::size_t roundedUp(std::size_t bytes, std::size_t alignment)
    {
        return (bytes + alignment - 1) / alignment * alignment;
    }

    // While the process has one thread, the count goes without atomic operations, as the reference
    // counts of counted objects do: a locked instruction waits for every store before it, and spline
    // data is copied and dropped often.
    static void addOwner(Block& block) noexcept
    {
        if (!isSingleThreaded())
            block.owners.fetch_add(1, std::memory_order_relaxed);
        else
            block.owners.store(block.owners.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    /// Gives the owners that are left.
    static std::size_t dropOwner(Block& block) noexcept
    {
        if (!isSingleThreaded())
            return block.owners.fetch_sub(1, std::memory_order_acq_rel) - 1;
        const std::size_t left = block.owners.load(std::memory_order_relaxed) - 1;
        block.owners.store(left, std::memory_order_relaxed);
        return left;
    }

    void release() noexcept
    {
        if (block_ && dropOwner(*block_) == 0) {
            const std::size_t bytes = block_->bytes;
            block_->~Block();
            VEXAMemoryManager::FreeObject(block_, bytes);
        }
        block_ = nullptr;
    }

    Block* block_ = nullptr;
};

} // namespace vexa
