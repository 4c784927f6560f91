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

} // namespace vexa
