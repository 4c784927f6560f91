#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/FunctionRef.h"
#include "toolkit/geometry/VEXABSplineNetDef3D.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace iges {

/// What the surface tags have made of an entity's net, for the next tag on the entity to share.
/// Hundreds of faces may be cut from one large 128 or 118: they then share one net, and with it its
/// search tree. An entity that holds one is a friend, and forgets it whenever it moves.
struct ConvertedNet {
    /// The net that `convert` makes of the entity, or the one it made before in the same circumstances.
    template <class Entity>
    [[nodiscard]] static VEXABSplineNetDef3D of(const Entity& entity,
                                                vexa::FunctionRef<VEXABSplineNetDef3D()> convert)
    {
        return shared(entity.converted_, entity, convert);
    }

    /// All but the data that the conversion depends on: the status, and the columns of the matrix.
    using Circumstances = std::pair<bool, std::array<VEXAPoint3D, 4>>;

    Circumstances circumstances;
    std::optional<VEXABSplineNetDef3D> net;

private:
    [[nodiscard]] static VEXABSplineNetDef3D shared(std::shared_ptr<const ConvertedNet>& slot,
                                                    const iges_entity& entity,
                                                    vexa::FunctionRef<VEXABSplineNetDef3D()> convert);
};

} // namespace iges
