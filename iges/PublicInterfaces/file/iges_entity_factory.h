#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"

// The entity behind a DE pointer, read on the first request and shared from then on. These work only
// during a read. A pointer that names no entry, an entry of the wrong type, a cycle and nesting that
// is too deep all give a null handle. Unless it says otherwise, a function can give an invalid entity.
// `child` tells whether another entity asks, and feeds the entity's actual status.

class iges_associate_402;
using iges_associate_402Handle = VEXAHandle<iges_associate_402>;

VEXAIGES_API iges_entityHandle iges_read_entity_by_DE(int de, iges_scan& scan, bool child);
/// Null for an invalid curve.
VEXAIGES_API iges_curveHandle iges_read_curve_by_DE(int de, iges_scan& scan);
VEXAIGES_API iges_surfaceHandle iges_read_surface_by_DE(int de, iges_scan& scan, bool child);
/// A plane 108 as the base of a trimmed surface.
VEXAIGES_API iges_surfaceHandle iges_read_plane_by_DE(int de, iges_scan& scan);

/// These choose the class by the entry's form, and do not consult the cache.
VEXAIGES_API iges_curveHandle iges_read_copious_by_DE(int de, iges_scan& scan);
VEXAIGES_API iges_associate_402Handle iges_read_associativity_by_DE(int de, iges_scan& scan);
VEXAIGES_API iges_entityHandle iges_read_external_reference_by_DE(int de, iges_scan& scan);

/// A new object on every call; null for an invalid one.
VEXAIGES_API iges_color_314Handle iges_read_color_by_DE(int de, iges_scan& scan);
/// A matrix that a nonzero pointer fails to give is reported as a loss of `user`, the DE number of the
/// entity that it would have placed.
VEXAIGES_API iges_xform_124Handle iges_read_xform_by_DE(int de, iges_scan& scan, int user);

/// 0 when the pointer lies outside the Directory section.
[[nodiscard]] VEXAIGES_API int iges_get_entity_type_by_DE(int de, iges_scan& scan);
/// The DE of the definition that the instance 408 at `de` places; 0 when there is none.
[[nodiscard]] VEXAIGES_API int iges_get_subfigure_definition_DE(int de, iges_scan& scan);

/// Gives the target the source's directory attributes, matrix and colour.
VEXAIGES_API void iges_copy_entity_attributes(const iges_entityHandle& source,
                                              const iges_entityHandle& target);

[[nodiscard]] VEXAIGES_API bool isCurveType(int type);
/// A surface that can be a face by itself, which the analytic surfaces 190 to 198 cannot.
[[nodiscard]] VEXAIGES_API bool isSurfaceType(int type);
[[nodiscard]] VEXAIGES_API bool isAnalyticSurfaceType(int type);
/// What isSurfaceType accepts, and the bounded and trimmed surfaces; not the face 510.
[[nodiscard]] VEXAIGES_API bool isFaceType(int type);
/// A surface of either kind.
[[nodiscard]] VEXAIGES_API bool iges_is_surface_type(int type);
[[nodiscard]] VEXAIGES_API bool iges_is_annotation_type(int type);

namespace iges {

/// iges_read_entity_by_DE for a pointer that must name a T. Any other entry is left untouched.
template <class T>
[[nodiscard]] VEXAHandle<T> read_as(int de, iges_scan& scan, bool child)
{
    if (iges_get_entity_type_by_DE(de, scan) != T::kType)
        return {};
    return vexa::handle_cast<T>(iges_read_entity_by_DE(de, scan, child));
}

} // namespace iges
