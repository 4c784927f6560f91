#pragma once

#include "toolkit/base/Export.h"

#include <cstddef>

/// The source of every counted object's memory.
class VEXA_TOOLKIT_API VEXAMemoryManager {
public:
    /// Asked before each allocation; answering false makes that allocation fail.
    using Gate = bool (*)(std::size_t bytes);

    /// Never null: throws std::bad_alloc instead. A request for no bytes allocates one.
    [[nodiscard]] static void* Allocate(std::size_t bytes);
    static void Free(void* memory) noexcept;

    /// The same for an object whose size is known again when it is freed. Small ones come from a pool,
    /// except under the address sanitizer.
    [[nodiscard]] static void* AllocateObject(std::size_t bytes);
    static void FreeObject(void* memory, std::size_t bytes) noexcept;

    /// Lets a host ration memory. Null, the default, allows everything.
    static void SetGate(Gate gate);
};
