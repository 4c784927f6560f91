#pragma once

#include "toolkit/base/DownCast.h"
#include "toolkit/base/VEXAReferenceCount.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

/// One counted reference, or null. Handles are equal when they refer to the same object.
class VEXAReferenceHandle {
public:
    [[nodiscard]] bool IsValid() const noexcept { return counted_ != nullptr; }
    explicit operator bool() const noexcept { return IsValid(); }
    void reset() noexcept { *this = VEXAReferenceHandle(); }

    friend bool operator==(const VEXAReferenceHandle& a, const VEXAReferenceHandle& b) noexcept
    {
        return a.counted_ == b.counted_;
    }
    friend bool operator==(const VEXAReferenceHandle& a, std::nullptr_t) noexcept { return !a.counted_; }

protected:
    VEXAReferenceHandle() = default;
    explicit VEXAReferenceHandle(const VEXAReferenceCount* counted) noexcept : counted_(counted)
    {
        if (counted_)
            counted_->RaiseReference();
    }
    VEXAReferenceHandle(const VEXAReferenceHandle& other) noexcept : VEXAReferenceHandle(other.counted_) {}
    VEXAReferenceHandle(VEXAReferenceHandle&& other) noexcept
        : counted_(std::exchange(other.counted_, nullptr))
    {}
    VEXAReferenceHandle& operator=(const VEXAReferenceHandle& other) noexcept
    {
        return *this = VEXAReferenceHandle(other);
    }
    VEXAReferenceHandle& operator=(VEXAReferenceHandle&& other) noexcept
    {
        // The old object goes last: it may own `other`, or this very handle.
        VEXAReferenceHandle taken(std::move(other));
        std::swap(counted_, taken.counted_);
        return *this;
    }
    ~VEXAReferenceHandle()
    {
        if (counted_)
            counted_->LowerReference();
    }

    [[nodiscard]] VEXAReferenceCount* counted() const noexcept
    {
        return const_cast<VEXAReferenceCount*>(counted_);
    }

private:
    const VEXAReferenceCount* counted_ = nullptr;
};

/// The handle of a T. It can be held, copied and dropped where T is only declared.
template <class T>
class VEXAHandle : public VEXAReferenceHandle {
public:
    VEXAHandle() = default;
    VEXAHandle(std::nullptr_t) noexcept {}
    VEXAHandle(T* object) noexcept : VEXAReferenceHandle(object) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) VEXAHandle(VEXAHandle<U> other)
    noexcept : VEXAReferenceHandle(std::move(other)) {}

    [[nodiscard]] T* get() const noexcept { return static_cast<T*>(counted()); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
};

template <class T>
struct std::hash<VEXAHandle<T>> {
    std::size_t operator()(const VEXAHandle<T>& handle) const noexcept
    {
        return std::hash<T*>()(handle.get());
    }
};

namespace vexa {

/// Hands a finished object's life over to its references.
struct Adoption {
    static void adopt(VEXAReferenceCount& object) noexcept
    {
        object.life_ = VEXAReferenceCount::Life::Adopted;
    }
};

/// Makes a T, counted through its base Counted, that has no reference yet. It leaks unless the caller
/// puts it into a handle.
template <class Counted, class T, class... Arguments>
[[nodiscard]] Counted* makeUnreferenced(Arguments&&... arguments)
{
    static_assert(alignof(T) <= alignof(std::max_align_t));
    struct Free {
        void operator()(void* memory) const noexcept { VEXAMemoryManager::FreeObject(memory, sizeof(T)); }
    };
    std::unique_ptr<void, Free> memory(VEXAMemoryManager::AllocateObject(sizeof(T)));
    Counted* object = ::new (memory.get()) T(std::forward<Arguments>(arguments)...);
    static_cast<void>(memory.release());
    Adoption::adopt(*object);
    return object;
}

/// Makes a T that is owned through its base Counted; for classes with two counted bases.
template <class Counted, class T, class... Arguments>
[[nodiscard]] VEXAHandle<Counted> makeAs(Arguments&&... arguments)
{
    return makeUnreferenced<Counted, T>(std::forward<Arguments>(arguments)...);
}

/// The body of an exported factory: stores a new T that has no reference yet, or null and answers
/// false when memory runs out.
template <class T, class Base, class... Arguments>
[[nodiscard]] bool makeForHost(Base*& out, Arguments&&... arguments)
{
    out = nullptr;
    try {
        out = makeUnreferenced<T, T>(std::forward<Arguments>(arguments)...);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

/// Makes a counted object that dies with its last handle. Throws std::bad_alloc.
template <class T, class... Arguments>
[[nodiscard]] VEXAHandle<T> make(Arguments&&... arguments)
{
    return makeAs<T, T>(std::forward<Arguments>(arguments)...);
}

/// The same object as a T; null when it is none.
template <class T, class U>
[[nodiscard]] VEXAHandle<T> handle_cast(const VEXAHandle<U>& handle) noexcept
{
    return VEXAHandle<T>(downCast<T>(handle.get()));
}

} // namespace vexa
