/*
 * Reads one annotation by its directory entry and shows it to the host as a record. A request
 * passes the type test, the scan's cache and a reading guard before the switch picks the entity
 * class, the callback and the function that fills the record. The entity is then built, and its
 * record goes first to the callback of its type and then to the general one.
 */
#include "entities/AnnotationReading.h"

#include "RecordBuilders.h"
#include "entities/VEXAIGESFuncCallBacks.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"

namespace {

using iges::EntityType;
using Callbacks = VEXAIGESFuncCallBacks;

template <class Entity, class Record, class Fill>
iges_entityHandle deliver(int de, iges_scan& scan, bool (*callback)(Record&), Fill fill)
{
    // With nobody listening, the entity is not even constructed, and the caller gets a null
    // handle.
    if (!callback && !VEXAIgesAnnotationCB_fct)
        return {};
    const auto entity = vexa::make<Entity>(de, scan);
    Record record;
    fill(*entity, record);
    // The callback's answer is ignored. It gets the record by reference, so what it changes is
    // seen by the general callback below.
    if (callback)
        callback(record);
    // The record is a local, so the pointer is good only during this call.
    if (VEXAIgesAnnotationCB_fct)
        VEXAIgesAnnotationCB_fct(&record);
    return entity;
}

iges_entityHandle readAndDeliver(int type, int de, iges_scan& scan)
{
    switch (type) {
    case EntityType::AngularDimension:
        return deliver<iges_angulardim_202>(de, scan, Callbacks::igesAngularDimensionEnt,
                                            iges_fill_angular_dimension);
    case EntityType::DiameterDimension:
        return deliver<iges_diameterdim_206>(de, scan, Callbacks::igesDiameterDimensionEnt,
                                             iges_fill_diameter_dimension);
    case EntityType::GeneralNote:
        return deliver<iges_generalnote_212>(de, scan, Callbacks::igesGeneralNoteEnt, iges_fill_general_note);
    case EntityType::Leader:
        return deliver<iges_leader_214>(de, scan, Callbacks::igesLeaderCallBack, iges_fill_leader);
    case EntityType::LinearDimension:
        return deliver<iges_lineardim_216>(de, scan, Callbacks::igesLinearDimensionEnt,
                                           iges_fill_linear_dimension);
    case EntityType::OrdinateDimension:
        return deliver<iges_oordinatedim_218>(de, scan, Callbacks::igesOrdinateDimensionEnt,
                                              iges_fill_ordinate_dimension);
    case EntityType::PointDimension:
        // The curve's text is fetched through the scan, which the two-argument fill signature has
        // no room for.
        return deliver<iges_pointdim_220>(
            de, scan, Callbacks::igesPointDimensionEnt,
            [&](const auto& entity, auto& record) { iges_fill_point_dimension(scan, entity, record); });
    case EntityType::RadiusDimension:
        return deliver<iges_radiusdim_222>(de, scan, Callbacks::igesRadiusDimensionEnt,
                                           iges_fill_radius_dimension);
    default: verev_MesgMgr::PrintMesg(iges::Message::UnsupportedEntity, type, de); return {};
    }
}

} // namespace

iges_entityHandle iges_read_annotation_by_DE(int de, iges_scan& scan)
{
    const int type = scan.entryType(de);
    if (!iges_is_annotation_type(type))
        return {};
    iges_entityHandle entity = scan.IsAlreadyRead(de);
    if (entity)
        return entity;
    // A refused guard leaves the handle null and the cache untouched.
    if (const iges_scan::ReadingGuard guard(scan, de); guard) {
        entity = readAndDeliver(type, de, scan);
        scan.cacheEntity(de, entity);
    }
    return entity;
}
