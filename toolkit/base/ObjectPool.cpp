#include "toolkit/base/ObjectPool.h"

#include "toolkit/base/LargeBlock.h"
#include "toolkit/base/SingleThreaded.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <utility>

namespace vexa::pool {
namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kCellsAhead = 4;
constexpr std::size_t kSlabSize = 16 << 10;
/// The last slab is left out. That is where malloc keeps its record of the next chunk, which could
/// otherwise not follow at once.
constexpr std::size_t kChunkSize = kHugePageSize - 4 * kGranule;

class Arena;

/// The head of a chunk or a slab. It hands out the cells that follow it.
class alignas(kGranule) Block {
public:
    Block(Arena& owner, std::size_t size, std::size_t firstCell, std::size_t cellSize)
        : owner_(owner), untouched_(static_cast<char*>(address()) + firstCell), cellSize_(cellSize),
          capacity_((size - firstCell) / cellSize)
    {}

    /// Blocks are aligned, so a cell's address tells its block.
    static Block& around(void* cell, std::size_t alignment)
    {
        // Two statements, as clang-tidy 14's analyzer fails on the one expression.
        const auto address = std::bit_cast<std::uintptr_t>(cell);
        void* start = static_cast<char*>(cell) - address % alignment;
        return *static_cast<Block*>(start);
    }

    [[nodiscard]] void* address() { return this; }
    [[nodiscard]] Arena& owner() const { return owner_; }
    [[nodiscard]] bool isEmpty() const { return used_ == 0; }
    [[nodiscard]] bool isFull() const { return used_ == capacity_; }

    void* take()
    {
        ++used_;
        if (freed_)
            return std::exchange(freed_, freed_->next);
        // Fresh memory is not in the cache, and the next cells will soon be filled too.
        if (capacity_ - used_ > kCellsAhead) {
            __builtin_prefetch(untouched_ + kCellsAhead * cellSize_);
            __builtin_prefetch(untouched_ + kCellsAhead * cellSize_ + cellSize_ / 2);
        }
        return std::exchange(untouched_, untouched_ + cellSize_);
    }

    void takeBack(void* cell)
    {
        --used_;
        freed_ = ::new (cell) FreeCell{freed_};
    }

private:
    friend class Shelf;
    struct FreeCell {
        FreeCell* next;
    };

    Arena& owner_;
    Block* previous_ = nullptr;
    Block* next_ = nullptr;
    FreeCell* freed_ = nullptr;
    char* untouched_;
    std::size_t cellSize_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

/// The blocks of one cell size that have room.
class Shelf {
public:
    [[nodiscard]] bool hasRoom() const { return first_ != nullptr; }

    void add(Block& block)
    {
        block.previous_ = nullptr;
        block.next_ = std::exchange(first_, &block);
        if (block.next_)
            block.next_->previous_ = &block;
    }

    void* take()
    {
        void* cell = first_->take();
        if (first_->isFull())
            remove(*first_);
        return cell;
    }

    /// True when that empties the block, which is then off the shelf.
    bool takeBack(Block& block, void* cell)
    {
        if (block.isFull())
            add(block);
        block.takeBack(cell);
        if (block.isEmpty())
            remove(block);
        return block.isEmpty();
    }

private:
    void remove(Block& block)
    {
        (block.previous_ ? block.previous_->next_ : first_) = block.next_;
        if (block.next_)
            block.next_->previous_ = block.previous_;
    }

    Block* first_ = nullptr;
};

/// A whole pool. There are several, so that threads seldom wait for each other.
class alignas(64) Arena {
public:
    /// For the only thread there is, or one that holds the lock. Taking a cell and giving it back
    /// call nothing and save no registers unless a slab comes or goes, as most objects live and die
    /// in a slab that is already on the shelf.
    void* take(std::size_t bytes)
    {
        Shelf& slabs = slabsFor(bytes);
        if (!slabs.hasRoom()) [[unlikely]]
            return takeFromNewSlab(slabs, bytes);
        return slabs.take();
    }

    void giveBack(Block& slab, void* cell, std::size_t bytes)
    {
        if (slabsFor(bytes).takeBack(slab, cell)) [[unlikely]]
            freeSlab(slab.address());
    }

    [[gnu::noinline]] void* allocateLocked(std::size_t bytes)
    {
        const std::lock_guard guard(mutex_);
        return take(bytes);
    }

    [[gnu::noinline]] void freeLocked(Block& slab, void* cell, std::size_t bytes)
    {
        const std::lock_guard guard(mutex_);
        giveBack(slab, cell, bytes);
    }

private:
    static std::size_t granulesOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
    Shelf& slabsFor(std::size_t bytes) { return slabs_[granulesOf(bytes) - 1]; }

    [[gnu::noinline]] void* takeFromNewSlab(Shelf& slabs, std::size_t bytes)
    {
        slabs.add(*::new (newSlab()) Block(*this, kSlabSize, sizeof(Block), granulesOf(bytes) * kGranule));
        return slabs.take();
    }

    void* newSlab()
    {
        if (!chunks_.hasRoom()) {
            void* chunk =
                spareChunk_ ? std::exchange(spareChunk_, nullptr) : allocateLargeBlock(kChunkSize).release();
            chunks_.add(*::new (chunk) Block(*this, kChunkSize, kSlabSize, kSlabSize));
        }
        return chunks_.take();
    }

    [[gnu::noinline]] void freeSlab(void* slab)
    {
        Block& chunk = Block::around(slab, kHugePageSize);
        if (chunks_.takeBack(chunk, slab))
            FreeLargeBlock()(std::exchange(spareChunk_, chunk.address()));
    }

    std::mutex mutex_;
    std::array<Shelf, kLargestObject / kGranule> slabs_;
    Shelf chunks_;
    /// So that one object which comes and goes does not take a chunk with it each time.
    void* spareChunk_ = nullptr;
};

// Objects with static handles are freed at any time during the exit, so these are never torn down.
constinit std::array<Arena, 8> arenas;

/// Only once the process has a second thread.
Arena& arenaOfThisThread()
{
    static constinit std::atomic<std::size_t> threadCount{0};
    thread_local Arena& own = arenas[threadCount++ % arenas.size()];
    return own;
}

} // namespace

void* allocate(std::size_t bytes)
{
    // The only thread needs no lock, and has the first arena to itself.
    if (isSingleThreaded()) [[likely]]
        return arenas.front().take(bytes);
    return arenaOfThisThread().allocateLocked(bytes);
}

void free(void* memory, std::size_t bytes) noexcept
{
    Block& slab = Block::around(memory, kSlabSize);
    if (isSingleThreaded()) [[likely]]
        slab.owner().giveBack(slab, memory, bytes);
    else
        slab.owner().freeLocked(slab, memory, bytes);
}

} // namespace vexa::pool
