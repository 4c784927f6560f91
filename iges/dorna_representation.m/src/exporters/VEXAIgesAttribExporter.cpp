#include "representation/VEXAIgesAttribExporter.h"

#include "ExporterSupport.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_bddsurf_143.h"
#include "entities/iges_color_314.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_face_510.h"
#include "entities/iges_trimsurf_144.h"
#include "file/IGES_Def.h"
#include "file/iges_entity_factory.h"
#include "representation/VEXAIgesBrepExporter.h"
#include "topology/IGES_FaceTag.h"

#include <optional>

using iges::attributesOf;
using iges::EntityType;

namespace {

VEXAResult available(bool found)
{
    return found ? VEXAResult::Success : VEXAResult::NotAvailable;
}

std::optional<iges_entity_attribs> recordOf(const IGES_EntityTag* tag)
{
    iges_entity_attribs record;
    if (tag && tag->getAttribs(record))
        return record;
    return std::nullopt;
}

iges_entityHandle entityOf(const IGES_EntityTag* tag)
{
    return tag ? tag->getIGESEntity() : nullptr;
}

bool isFace(const VEXAIdentifier& item)
{
    return item.GetType() == VEXABRepExporter::VEXABRepTypeFace;
}

/// The surface under a 143, 144 or 510, which may be null; nothing for any other entity.
std::optional<iges_surfaceHandle> underlyingSurface(const iges_entityHandle& entity)
{
    if (const auto* trimmed = iges::entityAs<iges_trimsurf_144>(entity))
        return trimmed->get_surface();
    if (const auto* face = iges::entityAs<iges_face_510>(entity))
        return face->get_surface();
    if (const auto* bounded = iges::entityAs<iges_bddsurf_143>(entity))
        return bounded->get_surface();
    return std::nullopt;
}

/// The entity of a face's surface tag, or of a surface tag itself.
iges_entityHandle colorSourceOf(const IGES_EntityTag& tag)
{
    if (tag.getType() == IGES_EntityTag::FaceType)
        if (const auto* face = vexa::downCast<const IGES_FaceTag>(&tag))
            return entityOf(face->getSurface().get());
    return tag.getType() == IGES_EntityTag::SurfaceTagType ? tag.getIGESEntity() : nullptr;
}

void takeColorOf(const iges_entity& source, iges_entity_attribs& record)
{
    constexpr double percent = 100;
    if (source.color() == iges::kColorByDefinition) {
        if (const iges_color_314Handle& color = source.get_colorEnt())
            record.setColorAsRGB(color->get_color_component(0) / percent,
                                 color->get_color_component(1) / percent,
                                 color->get_color_component(2) / percent);
    } else if (const auto color = attributesOf(source).getColor(); color != iges_entity_attribs::NoColor) {
        record.setColor(color);
    }
}

bool isDrawnWithLines(int type)
{
    return isFaceType(type) || isCurveType(type) || isAnalyticSurfaceType(type) ||
           type == EntityType::Boundary || type == EntityType::CurveOnSurface || type == EntityType::Face ||
           type == EntityType::Point;
}

/// The line font or the line weight of an item.
std::optional<int> lineAttribute(const VEXAIdentifier& item, const IGES_EntityTag* tag,
                                 int (iges_entity_attribs::*get)() const)
{
    const iges_entityHandle entity = entityOf(tag);
    if (!entity || !isDrawnWithLines(entity->entity_id()))
        return std::nullopt;
    if (isFace(item)) {
        if (const iges_surfaceHandle surface = underlyingSurface(entity).value_or(nullptr))
            if (const int value = (attributesOf(*surface).*get)(); value > 0)
                return value;
    } else if (entity->entity_id() == EntityType::Face) {
        return std::nullopt;
    }
    return (recordOf(tag).value_or(iges_entity_attribs()).*get)();
}

/// iges_entity_attribs::getLineFont gives 0 to 5.
VEXA_Attribute_Line_Font hostFont(int pattern)
{
    using enum VEXA_Attribute_Line_Font;
    constexpr std::array fonts{None, Solid, Dashed, Phantom, Centreline, Dotted};
    return fonts.at(pattern);
}

} // namespace

const IGES_EntityTag* VEXAIgesAttribExporter::findTag(const VEXAIdentifier& item) const
{
    const IGES_EntityTag* freeSurface = owner_ ? owner_->FindNativePointer(item) : nullptr;
    return freeSurface ? freeSurface : iges::tagOf(item);
}

VEXAResult VEXAIgesAttribExporter::GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba)
{
    const IGES_EntityTag* tag = findTag(item);
    std::optional<iges_entity_attribs> record = recordOf(tag);
    if (!record)
        return VEXAResult::NotAvailable;
    // This sender writes a face's colour onto its surface.
    if (record->getColor() == iges_entity_attribs::NoColor ||
        IGES_Def::sending_system_id == IGES_Def::VandrixKora)
        if (const iges_entityHandle source = colorSourceOf(*tag))
            takeColorOf(*source, *record);
    return available(iges::exportColor(*record, rgba));
}

VEXAResult VEXAIgesAttribExporter::GetLayer(const VEXAIdentifier& item, int& layer)
{
    const auto record = recordOf(findTag(item));
    if (record)
        layer = record->getLevel();
    return available(record.has_value());
}

VEXAResult VEXAIgesAttribExporter::GetLabel(const VEXAIdentifier& item, VEXAString& label)
{
    iges_entityHandle entity = entityOf(findTag(item));
    if (entity && isFace(item))
        if (const auto surface = underlyingSurface(entity))
            entity = *surface;
    return available(entity && iges::exportLabel(attributesOf(*entity), label));
}

VEXAResult VEXAIgesAttribExporter::GetThickness(const VEXAIdentifier& item, double& thickness)
{
    int weight = -1;
    const VEXAResult result = GetLineWeight(item, weight);
    thickness = weight;
    return result;
}

VEXAResult VEXAIgesAttribExporter::GetShow(const VEXAIdentifier& item, bool& visible)
{
    const auto record = recordOf(findTag(item));
    if (record)
        visible = record->getVisible();
    return available(record.has_value());
}

VEXAResult VEXAIgesAttribExporter::GetStringId(const VEXAIdentifier& item, VEXAString& id)
{
    int de = -1;
    if (GetIntId(item, de).IsFailure() || de < 0)
        return VEXAResult::NotAvailable;
    id = iges::directoryEntryText(de);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAttribExporter::GetIntId(const VEXAIdentifier& item, int& id)
{
    const IGES_EntityTag* tag = findTag(item);
    if (!tag)
        return VEXAResult::Success;
    const auto record = recordOf(tag);
    if (!record || record->getDEPtr() < 0)
        return VEXAResult::NotAvailable;
    id = record->getDEPtr();
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAttribExporter::GetLineStyle(const VEXAIdentifier& item, VEXALineStyle& style)
{
    const std::optional<int> pattern = lineAttribute(item, findTag(item), &iges_entity_attribs::getLineFont);
    style.font = hostFont(pattern.value_or(0));
    return available(pattern.has_value());
}

VEXAResult VEXAIgesAttribExporter::GetLineWeight(const VEXAIdentifier& item, int& weight)
{
    const std::optional<int> found = lineAttribute(item, findTag(item), &iges_entity_attribs::getLineWeight);
    weight = found.value_or(weight);
    return available(found.has_value());
}

VEXAResult VEXAIgesAttribExporter::GetSurfaceUnboundedness(const VEXAIdentifier& face, bool& unbounded)
{
    const iges_entityHandle entity = entityOf(findTag(face));
    unbounded = entity && entity->entity_id() == EntityType::BSplineSurface;
    return available(unbounded);
}
