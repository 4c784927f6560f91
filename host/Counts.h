#pragma once

#include "host/Model.h"

#include <cstdint>

namespace host {

/// What a model holds. The content of a definition counts once for every time that it is placed.
struct Counts {
    std::uint64_t bodies = 0;
    std::uint64_t solids = 0;
    std::uint64_t faces = 0;     ///< Of solids and sheets, and the free surfaces.
    std::uint64_t edges = 0;     ///< Of faces and wires; one that faces share counts once.
    std::uint64_t wireEdges = 0; ///< Those of the edges that bound no face.
    std::uint64_t points = 0;    ///< Free points.
    std::uint64_t instances = 0; ///< Of parts and assemblies, below the roots.

    Counts& operator+=(const Counts& other);
    bool operator==(const Counts&) const = default;
};

[[nodiscard]] Counts countsOf(const Model& model);

} // namespace host
