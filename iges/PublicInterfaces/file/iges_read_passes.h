#pragma once

#include "entities/iges_curve.h"
#include "toolkit/base/VEXADynamicArray.h"

// From an indexed file to its top entities. Hosts call `api_iges_read`.
//
// Reading an entity reads all that it refers to and marks those entries read, and later passes skip
// them. So the order of the passes decides what is a result and what only a part of one.
// An `index` counts directory entries from 0.

namespace iges {
using EntityList = VEXADynamicArray<iges_entityHandle>;
}

/// Runs all passes, appending to `result`. Gives 1, or 0 when the host has cancelled. A file in which
/// the passes find no root gets the last one also when the settings ask for roots only.
[[nodiscard]] VEXAIGES_API int iges_read_entities(iges_scan& scan, iges::EntityList& result);

/// The passes, in their order. Each gives 1.
int iges_read_subfigure_instances(iges_scan& scan, iges::EntityList& result);
int iges_read_groups(iges_scan& scan, iges::EntityList& result);
int iges_read_trimmed_surfaces_and_solids(iges_scan& scan, iges::EntityList& result);
int iges_read_free_surfaces(iges_scan& scan, iges::EntityList& result);
int iges_read_curves_points_annotations(iges_scan& scan, iges::EntityList& result);
int iges_read_loose_shells(iges_scan& scan, iges::EntityList& result);
int iges_read_nongeometric(iges_scan& scan, iges::EntityList& result);
int iges_read_remaining(iges_scan& scan, iges::EntityList& result);

/// One entry of a pass. It is read in any case, and appended when it is `wanted`, a selectable root
/// and not masked out; then they give 1. An annotation only goes to the callbacks.
int iges_read_trimmed_surface_entry(iges_scan& scan, int index, iges::EntityList& result, bool wanted);
int iges_read_bounded_surface_entry(iges_scan& scan, int index, iges::EntityList& result, bool wanted);
int iges_read_solid_entry(iges_scan& scan, int index, iges::EntityList& result, bool wanted);
int iges_read_curve_entry(iges_scan& scan, int index, iges::EntityList& result, bool wanted);
int iges_read_point_entry(iges_scan& scan, int index, iges::EntityList& result, bool wanted);
int iges_read_annotation_entry(iges_scan& scan, int index, iges::EntityList& result, bool wanted);

/// False for an entity that is blanked or logically dependent, unless the settings ask for those.
/// A physically dependent entity passes.
[[nodiscard]] VEXAIGES_API bool iges_is_selectable_root(const iges_entity& entity);
[[nodiscard]] VEXAIGES_API bool iges_is_type_masked_out(const iges_scan& scan, int index);
[[nodiscard]] VEXAIGES_API bool iges_is_DE_masked_out(int index);

/// True for a null curve, and for one without extent at this tolerance. A composite curve loses its
/// degenerate members on the way, and is degenerate when none remains.
[[nodiscard]] VEXAIGES_API bool iges_is_degenerate_curve(const iges_curveHandle& curve, double tolerance);
