#pragma once

#include "toolkit/base/Gk_LinMap.h"
#include "toolkit/base/Gk_Span.h"

namespace iges {

/// How a surface that is being written stands to the face it is written for.
struct SurfaceMapping {
    /// The face's range: in its own parameters at first, then in those of the surface's definition.
    Gk_Span span;
    /// To the face's parameters: from the definition's at first, then from the written entity's.
    Gk_BiLinMap map = {};
    /// False when the entity is to face the other way than the definition.
    bool sense = true;

    /// A map that mirrors the plane turns the surface over, unless `forward` says that it is meant to.
    void orient(bool forward) { sense = sense == (map.isForward() == forward); }
    void takeSpanBack() { span.apply(map.inverse()); }
};

} // namespace iges
