#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/SingleThreaded.h"
#include "toolkit/base/VEXAMemoryManager.h"

#include <atomic>
#include <cstddef>

namespace vexa {
struct Adoption;
}

/// Base of every object that is shared through handles.
///
/// An object made by vexa::make dies with its last reference, once its constructor has ended. Any
/// other (a local, a member, one still under construction) is counted but never deleted, so a
/// handle to `this` is always safe to make; it must only not outlive the object.
class VEXA_TOOLKIT_API VEXAReferenceCount {
public:
    virtual ~VEXAReferenceCount();

    void RaiseReference() const noexcept { add(1, std::memory_order_relaxed); }
    void LowerReference() const noexcept
    {
        if (add(-1, std::memory_order_acq_rel) == 0 && life_ != Life::Unadopted)
            destroy();
    }
    [[nodiscard]] unsigned GetReferenceCount() const noexcept
    {
        return count_.load(std::memory_order_acquire);
    }
    /// True when more than one handle refers to the object.
    [[nodiscard]] bool IsShared() const noexcept { return GetReferenceCount() > 1; }

    /// Use vexa::make.
    static void* operator new(std::size_t) = delete;
    static void operator delete(void* memory, std::size_t bytes) noexcept
    {
        VEXAMemoryManager::FreeObject(memory, bytes);
    }

protected:
    VEXAReferenceCount() = default;
    /// References belong to an object, not to its value: copying leaves them alone.
    VEXAReferenceCount(const VEXAReferenceCount&) noexcept {}
    VEXAReferenceCount& operator=(const VEXAReferenceCount&) noexcept { return *this; }

    /// What the last reference to an adopted object does: delete it. Objects that share one allocation
    /// override it, so that the allocation goes with the last of them.
    virtual void destroy() const noexcept;
    /// Marks an adopted object whose allocation holds another object too, for its `destroy`.
    void setSharesAllocation() noexcept { life_ = Life::SharesAllocation; }
    [[nodiscard]] bool sharesAllocation() const noexcept { return life_ == Life::SharesAllocation; }

private:
    friend struct vexa::Adoption;

    /// Gives the new count.
    unsigned add(int change, std::memory_order order) const noexcept
    {
        if (!vexa::isSingleThreaded())
            return count_.fetch_add(change, order) + change;
        const unsigned count = count_.load(std::memory_order_relaxed) + change;
        count_.store(count, std::memory_order_relaxed);
        return count;
    }

    /// Whether the last reference ends the object, and whether it has its allocation alone.
    enum class Life : unsigned char { Unadopted, Adopted, SharesAllocation };

    mutable std::atomic<unsigned> count_{0};
    Life life_ = Life::Unadopted;
};
