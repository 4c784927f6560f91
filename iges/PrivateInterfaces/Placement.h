#pragma once

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"
#include "entities/iges_xform_124.h"
#include "toolkit/base/VEXAHashMap.h"

#include <memory>
#include <span>

namespace iges {

class EdgeRelocation;

/// One apply(matrix) on its way down an entity and its children.
///
/// Whatever has another holder is replaced by a moved copy, so that nothing else moves. The copies
/// are remembered: what was shared among the children is moved once, and is shared afterwards.
class Placement {
public:
    explicit Placement(const iges_xform_124& matrix) : matrix_(matrix) {}

    [[nodiscard]] const iges_xform_124& matrix() const { return matrix_; }
    [[nodiscard]] const VEXAMorph3D& morph() const { return matrix_.morph(); }
    [[nodiscard]] double scale() const { return matrix_.getScale(); }

    /// Moves an entity that the caller holds where it stands. What it shares with the others that this
    /// placement moves is moved once, and stays shared.
    void apply(iges_entity& entity) { entity.place(*this); }
    /// Moves a child, which may be null. Call it once on each handle that the entity holds.
    template <std::derived_from<iges_entity> T>
    void move(VEXAHandle<T>& child)
    {
        if (child)
            child = vexa::handle_cast<T>(moved(*child));
    }
    void move(iges_genpoint3Handle& point);
    void move(std::span<VEXAPoint3D> points) const
    {
        for (VEXAPoint3D& point : points)
            point = morph().mapPoint(point);
    }

    /// Only scales a child or point about the origin: for the data of an entity whose matrix has
    /// taken the rest of the placement (see iges_entity::compose_matrix).
    template <class T>
    void rescale(VEXAHandle<T>& child)
    {
        if (scale() != 1.0)
            scaling().move(child);
    }
    void rescale(std::span<VEXAPoint3D> points)
    {
        if (scale() != 1.0)
            scaling().move(points);
    }
    /// The placement's scale alone.
    [[nodiscard]] Placement& scaling();

    /// Where the loops under this placement keep the edges that they have moved; null until then.
    [[nodiscard]] std::shared_ptr<EdgeRelocation>& edges() { return edges_; }

private:
    [[nodiscard]] iges_entityHandle moved(iges_entity& entity);

    /// A copy, because the caller's matrix may belong to an entity that is about to replace it.
    iges_xform_124 matrix_;
    /// From original to moved copy. Holding the original keeps it shared, and its address taken.
    VEXAHashMap<iges_entityHandle, iges_entityHandle> entities_;
    VEXAHashMap<iges_genpoint3Handle, iges_genpoint3Handle> points_;
    std::unique_ptr<Placement> scaling_;
    std::shared_ptr<EdgeRelocation> edges_;
};

} // namespace iges
