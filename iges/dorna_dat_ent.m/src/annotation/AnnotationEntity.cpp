/*
 * Resets an annotation while carrying over a copy of its colour definition, and places one with
 * the scales multiplied.
 */
#include "entities/AnnotationEntity.h"

#include "PrivateInterfaces/Placement.h"
#include "entities/iges_color_314.h"

namespace iges {

void AnnotationEntity::make_fresh_with_color()
{
    const iges_color_314Handle definition = get_colorEnt();
    make_fresh();
    if (definition)
        setColorEnt(vexa::make<iges_color_314>(*definition));
    set_color(0);
}

void AnnotationEntity::place(Placement& placement)
{
    // Read before compose_matrix() changes the matrix; own scale 3 placed at scale 2 gives 6.
    const double scale = placement.scale() * (get_xform() ? get_xform()->getScale() : 1.0);
    compose_matrix(placement);
    get_xform()->setScale(scale);
}

} // namespace iges
