#pragma once

#include <vector>

template <class T>
using VEXADynamicArray = std::vector<T>;

namespace vexa {

/// The item at the index; a default one, such as a null handle, when the index is out of range.
template <class T, class Allocator>
[[nodiscard]] T itemAt(const std::vector<T, Allocator>& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index] : T();
}

/// The object that the handle at the index holds, without taking a reference to it; null when the
/// index is out of range. For callers that only name the object, so that the object, which the
/// cache may not hold, is not written to.
template <class Handle, class Allocator>
[[nodiscard]] auto* pointerAt(const std::vector<Handle, Allocator>& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index].get() : nullptr;
}

} // namespace vexa
