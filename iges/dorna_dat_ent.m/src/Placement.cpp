/*
 * Applies one placement to points and entities that may have several holders: what has a single
 * holder is changed in place, and what is shared is copied once, so that its holders go on sharing
 * the copy.
 */
#include "PrivateInterfaces/Placement.h"

namespace iges {

void Placement::move(iges_genpoint3Handle& point)
{
    if (!point)
        return;
    if (!point->IsShared()) {
        point->apply(matrix_);
        return;
    }
    // The map entry starts null, so a null value means that no copy of this point has been made
    // yet.
    iges_genpoint3Handle& copy = points_[point];
    if (!copy)
        copy = vexa::make<iges_genpoint3>(morph().mapPoint(point->coordinates()));
    point = copy;
}

iges_entityHandle Placement::moved(iges_entity& entity)
{
    if (!entity.IsShared()) {
        entity.place(*this);
        return &entity;
    }
    if (const iges_entityHandle* known = entities_.find(&entity))
        return *known;
    iges_entityHandle copy = entity.clone();
    copy->place(*this);
    entities_.insert(&entity, copy);
    return copy;
}

Placement& Placement::scaling()
{
    // A placement that only scales is its own scaling, so its children keep sharing what they shared.
    if (VEXAMorph3D(morph().affine(), morph().translation()).isIdentity())
        return *this;
    if (!scaling_)
        scaling_ = std::make_unique<Placement>(iges_xform_124(VEXAMorph3D::scaling(scale())));
    return *scaling_;
}

} // namespace iges
