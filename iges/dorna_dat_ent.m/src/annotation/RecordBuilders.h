#pragma once

#include "entities/Dimensions.h"
#include "entities/VEXAIGES_DimensionRecords.h"

// From annotation entities, valid or not, to the records that the host sees. A record and each of
// its parts get the transformation and colour record of their own entity.

/// A new record that the caller owns; null for a null handle.
[[nodiscard]] VEXAIGES_GeneralNoteEnt* iges_new_general_note_ent(const iges_generalnote_212Handle& note);
[[nodiscard]] VEXAIGES_LeaderEnt* iges_new_leader_ent(const iges_leader_214Handle& leader);
/// Also null for a curve that is not copious data of form 40.
[[nodiscard]] VEXAIGES_WitnessLineEnt* iges_new_witness_line_ent(const iges_curveHandle& curve);

void iges_fill_general_note(const iges_generalnote_212& note, VEXAIGES_GeneralNoteEnt& record);
void iges_fill_leader(const iges_leader_214& leader, VEXAIGES_LeaderEnt& record);
void iges_fill_angular_dimension(const iges_angulardim_202& dimension, VEXAIGES_AngularDimensionEnt& record);
void iges_fill_diameter_dimension(const iges_diameterdim_206& dimension,
                                  VEXAIGES_DiameterDimensionEnt& record);
void iges_fill_linear_dimension(const iges_lineardim_216& dimension, VEXAIGES_LinearDimensionEnt& record);
void iges_fill_ordinate_dimension(const iges_oordinatedim_218& dimension,
                                  VEXAIGES_OrdinateDimensionEnt& record);
void iges_fill_radius_dimension(const iges_radiusdim_222& dimension, VEXAIGES_RadiusDimensionEnt& record);
void iges_fill_point_dimension(iges_scan& scan, const iges_pointdim_220& dimension,
                               VEXAIGES_PointDimensionEnt& record);
