/*
 * Turns an entity's transformation matrix into a morph and back, and holds small helpers for
 * converting tags. A missing matrix and one without a usable rotation both give an empty result
 * from morphOf().
 */
#include "PrivateInterfaces/TagConversion.h"

#include "entities/iges_xform_124.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "geometry/GeometryUtil.h"

#include <string>

namespace iges {

std::optional<VEXAMorph3D> morphOf(const iges_entity& entity)
{
    const iges_xform_124Handle& matrix = entity.get_xform();
    if (!matrix)
        return std::nullopt;
    const VEXAMorph3D& given = matrix->morph();
    VEXAAffine3D rotation;
    // Replaces just the affine part by an orthonormal rotation; translation and scale factor are
    // taken over as given.
    if (!vexa::attempt([&] { rotation = orthonormalRotation(given.affine()); }))
        return std::nullopt;
    return VEXAMorph3D(rotation, given.translation(), given.scaleFactor());
}

void moveWhileWriting(iges_entity* entity, const VEXAMorph3D& morph)
{
    // Outside writing, this leaves the entity as it is.
    if (entity && IGES_Def::status() == IGES_Def::Writing)
        entity->apply(*morphToXform(morph));
}

void reportAbout(const iges_entity& entity, std::string_view text)
{
    reportDiagnostic(std::string(text) + std::to_string(entity.DE_line()));
}

VEXABSplineDef3D collapsedOnto(const VEXAPoint3D& point, const VEXABSplineDef3D& spline)
{
    VEXAPolygonWeight3D points(spline.controlPoints().begin(), spline.controlPoints().end());
    for (VEXAWeightPoint3D& controlPoint : points)
        controlPoint.SetCoords(point);
    return {spline.knots(), std::move(points), spline.isPeriodic()};
}

} // namespace iges

bool entityMorph(const iges_entityHandle& entity, VEXAMorph3D& morph)
{
    if (!entity || !entity->get_xform())
        return false;
    const auto own = iges::morphOf(*entity);
    // A matrix that cannot be used resets the caller's morph to the default, whereas without a
    // matrix the morph is left untouched.
    morph = own.value_or(VEXAMorph3D());
    return own.has_value();
}

iges_xform_124Handle morphToXform(const VEXAMorph3D& morph)
{
    return vexa::make<iges_xform_124>(morph);
}
