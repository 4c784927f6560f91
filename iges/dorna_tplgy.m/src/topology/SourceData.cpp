/*
 * Surveys a face's entity and keeps bare pointers to the surface and curves whose data can be
 * dropped later. The constructor branches on the entity's type and walks down from it, comparing
 * each object's reference count with the holders the walk can account for; an object with more is
 * left alone, with what lies below it. release() then empties what was collected, so the entities
 * must still be alive when it runs.
 */
#include "SourceData.h"

#include "Building.h"
#include "entities/iges_bddsurf_143.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_face_510.h"
#include "entities/iges_trimsurf_144.h"

namespace iges {
namespace {

/// The holders of a child that has only its parent: one when an accessor gives the parent's own
/// handle, two when it gives a copy.
constexpr unsigned kParent = 1;
constexpr unsigned kParentAndCopy = 2;

// Null fails too, so an absent child is skipped like a shared one.
bool hasOnly(const VEXAReferenceCount* object, unsigned holders)
{
    return object && object->GetReferenceCount() <= holders;
}

} // namespace

SourceData::SourceData(const iges_entityHandle& face)
{
    // Both members stay empty for a shared face, and release() then does nothing.
    if (face->IsShared())
        return;
    // Each boundary holds the surface too.
    unsigned surfaceHolders = kParent;
    if (const auto* trimmed = entityAs<iges_trimsurf_144>(face)) {
        // Index -1 stands for the outer boundary: with two inner ones, i runs -1, 0, 1.
        for (int i = -1; i < trimmed->get_n_inner_crvs(); ++i) {
            const iges_crvparsurf_142Handle boundary =
                i < 0 ? trimmed->get_outer_crv() : trimmed->get_inner_crv(i);
            if (!hasOnly(boundary.get(), kParentAndCopy))
                continue;
            // A boundary skipped above is not counted, so its hold on the surface exceeds the
            // allowance: with two boundaries on the surface, one of them shared, 2 holders are
            // allowed but 3 exist, and the surface stays.
            surfaceHolders += boundary->get_surface() == trimmed->get_surface();
            addCurve(boundary->get_3D_curve(), kParent);
            addCurve(boundary->get_2D_curve(), kParent);
        }
        addSurface(trimmed->get_surface(), surfaceHolders);
    } else if (const auto* bounded = entityAs<iges_bddsurf_143>(face)) {
        for (int i = 0; i < bounded->get_no_of_boundaries(); ++i) {
            const iges_boundary_141Handle boundary = bounded->get_boundary(i);
            if (!hasOnly(boundary.get(), kParentAndCopy))
                continue;
            surfaceHolders += boundary->get_surface() == bounded->get_surface();
            addCurvesOf(*boundary);
        }
        addSurface(bounded->get_surface(), surfaceHolders);
    } else if (const auto* solidFace = entityAs<iges_face_510>(face)) {
        addSurface(solidFace->get_surface(), kParent);
    } else {
        surface_ = dynamic_cast<iges_surface*>(face.get());
    }
}

void SourceData::addSurface(const iges_surfaceHandle& surface, unsigned holders)
{
    if (hasOnly(surface.get(), holders))
        surface_ = surface.get();
}

void SourceData::addCurvesOf(const iges_boundary_141& boundary)
{
    for (int i = 0; i < boundary.get_no_of_curves(); ++i) {
        addCurve(boundary.get_3D_curve(i), kParentAndCopy);
        for (int k = 0; k < boundary.get_no_2D_curves(i); ++k)
            addCurve(boundary.get_2D_curve(i, k), kParentAndCopy);
    }
}

void SourceData::addCurve(const iges_curveHandle& curve, unsigned holders)
{
    if (!hasOnly(curve.get(), holders))
        return;
    if (const auto* composite = entityAs<iges_compcur_102>(curve)) {
        // Lines and arcs have nothing to release, and the members lie far apart in memory.
        if (!composite->onlyLinesAndArcs())
            for (const auto& member : composite->members())
                addCurve(member, kParent);
    } else if (curve->entity_id() != EntityType::Line && curve->entity_id() != EntityType::CircularArc) {
        curves_.push_back(curve.get());
    }
}

void SourceData::release() const
{
    if (surface_)
        surface_->ReleaseData();
    for (iges_curve* curve : curves_)
        curve->ReleaseData();
}

} // namespace iges
