#pragma once

#include "toolkit/base/Export.h"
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

    void RaiseReference() const noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    void LowerReference() const noexcept
    {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1 && adopted_)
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
    static void operator delete(void* memory) noexcept { VEXAMemoryManager::Free(memory); }

protected:
    VEXAReferenceCount() = default;
    /// References belong to an object, not to its value: copying leaves them alone.
    VEXAReferenceCount(const VEXAReferenceCount&) noexcept {}
    VEXAReferenceCount& operator=(const VEXAReferenceCount&) noexcept { return *this; }

private:
    friend struct vexa::Adoption;
    void destroy() const noexcept;

    mutable std::atomic<unsigned> count_{0};
    bool adopted_ = false;
};
