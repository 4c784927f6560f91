/*
 * Holds the checks and small readers that definitions, groups and arrays have in common. The
 * checks depend on the global read options, so the same member can pass under one set of options
 * and fail under another.
 */
#include "MemberReading.h"

#include "PrivateInterfaces/ListAccess.h"
#include "entities/iges_property_406.h"
#include "file/IGES_Def.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"
#include "file/iges_read_passes.h"

namespace iges {

bool passesWireSettings(const iges_entityHandle& member)
{
    const int type = member->entity_id();
    if (type == EntityType::Point)
        return iges_options::ir_read_FreePoint != 0;
    // Answered before the curve test below, so a curve on a surface is never checked for being
    // degenerate.
    if (type == EntityType::CurveOnSurface)
        return iges_options::ir_read_Wires != 0;
    if (!isCurveType(type))
        return true;
    return iges_options::ir_read_Wires != 0 &&
           !iges_is_degenerate_curve(vexa::handle_cast<iges_curve>(member), IGES_Def::geomtolerance);
}

bool isUnwantedAnnotation(const iges_entity& member)
{
    return member.entity_use() == Entity_Use_Status::Annotation && iges_options::ir_read_Dimension != 1;
}

void readNameProperty(const iges_pd_record& in, int index, iges_scan& scan, Gk_String& name)
{
    // Two counted lists follow the record's own parameters, and the properties are the second.
    // With the index at 5 and two back pointers at 6 and 7, the property count stands at 8.
    const auto backPointers = ParameterList::countedAt(in, index);
    for (const int at : ParameterList::countedAt(in, backPointers.after())) {
        const auto property = read_as<iges_property_406>(in.getInt(at), scan, false);
        if (property && *property->GetNameFromProperty())
            name = property->GetNameFromProperty();
    }
}

double readInstanceScale(const iges_pd_record& in, int index)
{
    const double scale = in.getReal(index);
    return scale != 0.0 ? scale : 1.0;
}

} // namespace iges
