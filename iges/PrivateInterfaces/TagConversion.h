#pragma once

#include "entities/iges_curve.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/VEXABSplineNetDef3D.h"

#include <optional>
#include <string_view>

// What the conversions of curves and of surfaces share.

namespace iges {

/// The entity as a T, the one class of its type number; null for no entity and for any other.
template <class T, class Entity>
[[nodiscard]] const T* entityAs(const VEXAHandle<Entity>& entity)
{
    return entity && entity->entity_id() == T::kType ? static_cast<const T*>(entity.get()) : nullptr;
}

/// What entityMorph gives; nothing where that answers false.
[[nodiscard]] std::optional<VEXAMorph3D> morphOf(const iges_entity& entity);

/// A point or a definition in the entity's own coordinates, moved by the entity's matrix. Raises an
/// error when that matrix flattens space, since the geometry then has no place.
template <class Geometry>
[[nodiscard]] Geometry placed(Geometry geometry, const iges_entity& entity)
{
    // Most entities have no matrix. Asked first, that spares a call, across which the geometry would
    // have to wait in memory.
    if (!entity.get_xform())
        return geometry;
    const auto morph = morphOf(entity);
    if (!morph)
        Gk_ErrMgr::raise("the entity's matrix flattens space");
    if constexpr (requires { geometry.Transform(*morph); })
        geometry.Transform(*morph);
    else
        geometry.apply(*morph);
    return geometry;
}

/// What a tag's `apply` does to its entity: it moves only while a file is written.
void moveWhileWriting(iges_entity* entity, const VEXAMorph3D& morph);

/// Writes the text, and straight after it the entity's DE number, on the diagnostics sink.
void reportAbout(const iges_entity& entity, std::string_view text);

/// The same knots and weights, with every control point at one place.
[[nodiscard]] VEXABSplineDef3D collapsedOnto(const VEXAPoint3D& point, const VEXABSplineDef3D& spline);

} // namespace iges
