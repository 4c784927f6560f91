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

/// The record of a slab or a chunk. It hands out the cells of that memory: a slab's objects, or a
/// chunk's slabs.
///
/// A chunk's records lie together in its first slab, which holds no cells; the first of them is the
/// chunk's own. Were each at the start of its slab, all would share the few sets of the cache that a
/// multiple of the slab size maps to, and free an object only to miss its record.
class alignas(kGranule) Block {
public:
    Block(Arena& owner, char* memory, std::size_t size, std::size_t firstCell, std::size_t cellSize)
        : owner_(owner), untouched_(memory + firstCell), cellSize_(cellSize),
          capacity_((size - firstCell) / cellSize), left_(capacity_)
    {}

    /// Chunks are aligned to their size and slabs to theirs, so a cell's address tells its record.
    static Block& ofSlabAround(void* cell)
    {
        const std::size_t offset = offsetInChunk(cell);
        return recordAt(static_cast<char*>(cell) - offset, offset / kSlabSize);
    }
    static Block& ofChunkAround(void* cell)
    {
        return recordAt(static_cast<char*>(cell) - offsetInChunk(cell), 0);
    }

    /// The first byte of the slab or chunk.
    [[nodiscard]] char* memory()
    {
        const std::size_t offset = offsetInChunk(this);
        return static_cast<char*>(static_cast<void*>(this)) - offset + offset / sizeof(Block) * kSlabSize;
    }
    [[nodiscard]] Arena& owner() const { return owner_; }
    [[nodiscard]] bool isEmpty() const { return left_ == capacity_; }
    [[nodiscard]] bool isFull() const { return left_ == 0; }

    void* take()
    {
        --left_;
        if (freed_)
            return std::exchange(freed_, freed_->next);
        // Fresh memory is not in the cache, and the next cells will soon be filled too.
        if (left_ > kCellsAhead) {
            __builtin_prefetch(untouched_ + kCellsAhead * cellSize_);
            __builtin_prefetch(untouched_ + kCellsAhead * cellSize_ + cellSize_ / 2);
        }
        return std::exchange(untouched_, untouched_ + cellSize_);
    }

    /// True when the block must come onto its shelf, having been full, or leave it, being empty.
    [[nodiscard]] bool takeBack(void* cell)
    {
        const std::size_t left = ++left_;
        freed_ = ::new (cell) FreeCell{freed_};
        return left == 1 || left == capacity_;
    }

private:
    friend class Shelf;
    struct FreeCell {
        FreeCell* next;
    };

    static std::size_t offsetInChunk(const void* address)
    {
        // Two statements, as clang-tidy 14's analyzer fails on the one expression.
        const auto value = std::bit_cast<std::uintptr_t>(address);
        return value % kHugePageSize;
    }
    static Block& recordAt(char* chunk, std::size_t slab)
    {
        return *static_cast<Block*>(static_cast<void*>(chunk + slab * sizeof(Block)));
    }

    Arena& owner_;
    Block* previous_ = nullptr;
    Block* next_ = nullptr;
    FreeCell* freed_ = nullptr;
    char* untouched_;
    std::size_t cellSize_;
    std::size_t capacity_;
    /// Cells not taken, counted down rather than up, as taking is the more frequent.
    std::size_t left_;
};

static_assert(kHugePageSize / kSlabSize * sizeof(Block) <= kSlabSize,
              "a chunk's records fill its first slab");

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
        Block& block = *first_;
        void* cell = block.take();
        if (block.isFull()) [[unlikely]]
            remove(block);
        return cell;
    }

    /// After Block::takeBack asked for it.
    void reshelve(Block& block)
    {
        if (block.isEmpty())
            remove(block);
        else
            add(block);
    }

    /// True when that empties the block, which is then off the shelf.
    bool takeBack(Block& block, void* cell)
    {
        if (block.takeBack(cell))
            reshelve(block);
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

    /// The slab's owner is visited only when the slab comes onto its shelf or leaves it.
    static void giveBack(Block& slab, void* cell, std::size_t bytes)
    {
        if (slab.takeBack(cell)) [[unlikely]]
            slab.owner().reshelve(slab, bytes);
    }

    [[gnu::noinline]] void* allocateLocked(std::size_t bytes)
    {
        const std::lock_guard guard(mutex_);
        return take(bytes);
    }

    [[gnu::noinline]] void freeLocked(Block& slab, void* cell, std::size_t bytes) noexcept
    {
        const std::lock_guard guard(mutex_);
        giveBack(slab, cell, bytes);
    }

private:
    static std::size_t granulesOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
    Shelf& slabsFor(std::size_t bytes) { return slabs_[granulesOf(bytes) - 1]; }

    [[gnu::noinline]] void reshelve(Block& slab, std::size_t bytes)
    {
        slabsFor(bytes).reshelve(slab);
        if (slab.isEmpty())
            freeSlab(slab.memory());
    }

    [[gnu::noinline]] void* takeFromNewSlab(Shelf& slabs, std::size_t bytes)
    {
        char* slab = newSlab();
        slabs.add(*::new (&Block::ofSlabAround(slab))
                      Block(*this, slab, kSlabSize, 0, granulesOf(bytes) * kGranule));
        return slabs.take();
    }

    char* newSlab()
    {
        if (!chunks_.hasRoom()) {
            char* chunk =
                spareChunk_ ? std::exchange(spareChunk_, nullptr) : allocateLargeBlock(kChunkSize).release();
            chunks_.add(*::new (chunk) Block(*this, chunk, kChunkSize, kSlabSize, kSlabSize));
        }
        return static_cast<char*>(chunks_.take());
    }

    void freeSlab(char* slab)
    {
        Block& chunk = Block::ofChunkAround(slab);
        if (chunks_.takeBack(chunk, slab))
            FreeLargeBlock()(std::exchange(spareChunk_, chunk.memory()));
    }

    std::mutex mutex_;
    std::array<Shelf, kLargestObject / kGranule> slabs_;
    Shelf chunks_;
    /// So that one object which comes and goes does not take a chunk with it each time.
    char* spareChunk_ = nullptr;
};

// Objects with static handles are freed at any time during the exit, so these are never torn down.
constinit std::array<Arena, 8> arenas;

/// Only once the process has a second thread. Apart, so that the only thread's path saves no
/// registers for this call.
[[gnu::noinline]] void* allocateShared(std::size_t bytes)
{
    static constinit std::atomic<std::size_t> threadCount{0};
    thread_local Arena& own = arenas[threadCount++ % arenas.size()];
    return own.allocateLocked(bytes);
}

} // namespace

void* allocate(std::size_t bytes)
{
    // The only thread needs no lock, and has the first arena to itself.
    if (isSingleThreaded()) [[likely]]
        return arenas.front().take(bytes);
    return allocateShared(bytes);
}

void free(void* memory, std::size_t bytes) noexcept
{
    Block& slab = Block::ofSlabAround(memory);
    if (isSingleThreaded()) [[likely]]
        Arena::giveBack(slab, memory, bytes);
    else
        slab.owner().freeLocked(slab, memory, bytes);
}

} // namespace vexa::pool
