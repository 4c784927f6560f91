#pragma once

#include "support/IgesFile.h"

#include <span>

namespace bench {

/// A kind of model. Coordinates have nine decimals and lie askew to the axes, as in real files.
struct Generator {
    const char* name;
    /// Adds about `count` items to the file.
    void (*generate)(IgesFile& file, int count);
    int count;          ///< At scale 1, where the file has tens of megabytes.
    bool hasFewNumbers; ///< To an entity.
};

[[nodiscard]] std::span<const Generator> generators();

} // namespace bench
