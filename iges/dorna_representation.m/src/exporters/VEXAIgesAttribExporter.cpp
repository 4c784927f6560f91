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
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"

#include <optional>

using iges::attributesOf;
using iges::EntityType;

namespace {

VEXAResult available(bool found)
{
    return found ? VEXAResult::Success : VEXAResult::NotAvailable;
}

/// The entity whose attributes a tag shows, or null.
iges_entityHandle attributeSourceOf(const IGES_EntityTag* tag)
{
    return tag ? tag->getIGESEntityForAttribsQuery() : nullptr;
}

/// Raises the write header's line weight gradations to the entity's line weight, as gathering its
/// record would. Most entities have no weight, which raises nothing.
void raiseLineWeightOf(const iges_entity& entity)
{
    if (const int weight = entity.line_weight(); weight > 0)
        iges_entity_attribs::raiseHeaderLineWeight(weight);
}

/// An entity's colour, as a gathered record holds it.
iges_entity_attribs colorOf(const iges_entity& entity)
{
    iges_entity_attribs record;
    entity.getColorAttrib(record);
    raiseLineWeightOf(entity);
    return record;
}

int lineFontOf(const iges_entity& entity)
{
    iges_entity_attribs record;
    record.setLineFont(entity.line_font());
    return record.getLineFont();
}

int lineWeightOf(const iges_entity& entity)
{
    return entity.line_weight();
}

iges_entityHandle entityOf(const IGES_EntityTag* tag)
{
    return tag ? tag->getIGESEntity() : nullptr;
}

bool isFace(const VEXAIdentifier& item)
{
    return item.GetType() == VEXABRepExporter::VEXABRepTypeFace;
}

/// The surface of a 143, 144 or 510, which may be null.
template <class Bounded>
const iges_surface* surfaceOf(const iges_entity& entity)
{
    return static_cast<const Bounded&>(entity).get_surface().get();
}

/// The surface under a 143, 144 or 510, which may be null; nothing for any other entity. `type` is
/// the entity's own, found already; the entity holds the surface.
std::optional<const iges_surface*> underlyingSurface(const iges_entity& entity, int type)
{
    switch (type) {
    case iges_trimsurf_144::kType: return surfaceOf<iges_trimsurf_144>(entity);
    case iges_face_510::kType: return surfaceOf<iges_face_510>(entity);
    case iges_bddsurf_143::kType: return surfaceOf<iges_bddsurf_143>(entity);
    default: return std::nullopt;
    }
}

/// The entity of a face's surface tag, or of a surface tag itself. `kind` is the tag's own.
iges_entityHandle colorSourceOf(const IGES_EntityTag& tag, IGES_EntityTag::TypeEnm kind)
{
    switch (kind) {
    case IGES_EntityTag::FaceType:
        if (const auto* face = vexa::downCast<const IGES_FaceTag>(&tag))
            return entityOf(face->getSurface().get());
        return nullptr;
    case IGES_EntityTag::SurfaceTagType: return tag.getIGESEntity();
    default: return nullptr;
    }
}

void takeColorOf(const iges_entity& source, iges_entity_attribs& record)
{
    constexpr double percent = 100;
    if (source.color() == iges::kColorByDefinition) {
        if (const iges_color_314Handle& color = source.get_colorEnt())
            record.setColorAsRGB(color->get_color_component(0) / percent,
                                 color->get_color_component(1) / percent,
                                 color->get_color_component(2) / percent);
    } else if (const auto color = colorOf(source).getColor(); color != iges_entity_attribs::NoColor) {
        record.setColor(color);
    }
}

bool isDrawnWithLines(int type)
{
    return isFaceType(type) || isCurveType(type) || isAnalyticSurfaceType(type) ||
           type == EntityType::Boundary || type == EntityType::CurveOnSurface || type == EntityType::Face ||
           type == EntityType::Point;
}

/// iges_entity_attribs::getLineFont gives 0 to 5.
VEXA_Attribute_Line_Font hostFont(int pattern)
{
    using enum VEXA_Attribute_Line_Font;
    constexpr std::array fonts{None, Solid, Dashed, Phantom, Centreline, Dotted};
    return fonts.at(pattern);
}

/// The DE number of an edge's curve entity that shows no attribute, as far as the edge's note tells.
std::optional<int> plainEdgeDE(const IGES_EntityTag* tag, const VEXAIdentifier& item)
{
    if (!tag || tag->getType() != IGES_EntityTag::EdgeType || isFace(item))
        return std::nullopt;
    const auto* edge = vexa::downCast<const IGES_EdgeTag>(tag);
    return edge ? edge->plainEntityDE() : std::nullopt;
}

/// What the queries answer for an edge whose curve entity shows no attribute, as IGES_CurveTag's note
/// defines that: a curve is drawn with lines, here solid ones of weight 0, on level 0; it is visible,
/// and has no colour and no label. A weight of 0 raises no line weight gradations. A change here or to
/// the note must keep the two in step; the tests that compare GetAttributes with the single queries
/// check that.
VEXAItemAttributes plainEdgeAttributes(int de)
{
    VEXAItemAttributes attributes;
    attributes.layer = 0;
    attributes.lineWeight = 0;
    attributes.lineFont = hostFont(0);
    attributes.intId = de;
    return attributes;
}

} // namespace

const IGES_EntityTag* VEXAIgesAttribExporter::findTag(const VEXAIdentifier& item) const
{
    const IGES_EntityTag* freeSurface = owner_ ? owner_->FindNativePointer(item) : nullptr;
    return freeSurface ? freeSurface : iges::tagOf(item);
}

/// The queries of one item. Its tag, the entities behind it and their kind are found once, and the
/// header's line weight is raised once for each entity, however many of the queries are asked.
struct VEXAIGES_LOCAL VEXAIgesAttribExporter::TagQueries {
    const VEXAIdentifier& item;
    const IGES_EntityTag* tag;
    IGES_EntityTag::TypeEnm kind = tag ? tag->getType() : IGES_EntityTag::OtherType;
    iges_entityHandle source = attributeSourceOf(tag);
    /// Only a body shows the attributes of another entity than the one it stands for; for any other
    /// tag the entity, which may lie some objects away, is found once.
    iges_entityHandle bodyEntity = kind == IGES_EntityTag::BodyType ? entityOf(tag) : nullptr;
    const iges_entity* entity = kind == IGES_EntityTag::BodyType ? bodyEntity.get() : source.get();
    int type = entity ? entity->entity_id() : EntityType::Null;
    bool face = isFace(item);
    bool drawnWithLines = entity && isDrawnWithLines(type);
    /// That of a face's 143, 144 or 510; nothing for any other item.
    std::optional<const iges_surface*> surface =
        entity && face ? underlyingSurface(*entity, type) : std::nullopt;
    mutable bool noted = false;
    mutable bool surfaceNoted = false;

    /// The source, once its line weight has raised the write header's line weight gradations. Each
    /// query reads only the attributes that it answers, but raises those as a gathered record would, so
    /// that a converted file's header is the same whichever queries a host makes.
    const iges_entityHandle& notedSource() const
    {
        if (!std::exchange(noted, true) && source)
            raiseLineWeightOf(*source);
        return source;
    }

    /// The same for the surface under a face, which may be null.
    const iges_surface* notedSurface() const
    {
        const iges_surface* underlying = surface.value_or(nullptr);
        if (underlying && !std::exchange(surfaceNoted, true))
            raiseLineWeightOf(*underlying);
        return underlying;
    }

    /// The entity that names the item: a face's surface, or else the entity itself.
    const iges_entity* notedNamed() const
    {
        if (surface)
            return notedSurface();
        if (entity == source.get())
            return notedSource().get();
        if (entity)
            raiseLineWeightOf(*entity);
        return entity;
    }

    /// The line font or the line weight.
    std::optional<int> lineAttribute(int (*get)(const iges_entity&)) const
    {
        if (!drawnWithLines)
            return std::nullopt;
        if (face) {
            if (const iges_surface* underlying = notedSurface())
                if (const int value = get(*underlying); value > 0)
                    return value;
        } else if (type == EntityType::Face) {
            return std::nullopt;
        }
        return notedSource() ? get(*source) : 0;
    }

    VEXAResult GetColor(std::span<double, 4> rgba) const
    {
        if (!tag || !notedSource())
            return VEXAResult::NotAvailable;
        // Most entities have no colour, and only a face's or a surface's could be found elsewhere.
        if (source->color() == iges_entity_attribs::NoColor && !source->get_colorEnt() &&
            kind != IGES_EntityTag::FaceType && kind != IGES_EntityTag::SurfaceTagType)
            return VEXAResult::NotAvailable;
        iges_entity_attribs record;
        source->getColorAttrib(record);
        // This sender writes a face's colour onto its surface.
        if (record.getColor() == iges_entity_attribs::NoColor ||
            IGES_Def::sending_system_id == IGES_Def::VandrixKora)
            if (const iges_entityHandle surfaceEntity = colorSourceOf(*tag, kind))
                takeColorOf(*surfaceEntity, record);
        return available(iges::exportColor(record, rgba));
    }

    VEXAResult GetLayer(int& layer) const
    {
        if (notedSource())
            layer = source->level();
        return available(source.IsValid());
    }

    VEXAResult GetLabel(VEXAString& label) const
    {
        const iges_entity* named = notedNamed();
        return available(named && iges::exportName(*named, label));
    }

    VEXAResult GetShow(bool& visible) const
    {
        if (notedSource())
            visible = !source->hidden();
        return available(source.IsValid());
    }

    VEXAResult GetIntId(int& id) const
    {
        if (!tag)
            return VEXAResult::Success;
        if (!notedSource() || source->DE_line() < 0)
            return VEXAResult::NotAvailable;
        id = source->DE_line();
        return VEXAResult::Success;
    }

    VEXAResult GetLineStyle(VEXALineStyle& style) const
    {
        const std::optional<int> pattern = lineAttribute(lineFontOf);
        style.font = hostFont(pattern.value_or(0));
        return available(pattern.has_value());
    }

    VEXAResult GetLineWeight(int& weight) const
    {
        const std::optional<int> found = lineAttribute(lineWeightOf);
        weight = found.value_or(weight);
        return available(found.has_value());
    }
};

VEXAIgesAttribExporter::TagQueries VEXAIgesAttribExporter::queriesOf(const VEXAIdentifier& item) const
{
    return {item, findTag(item)};
}

VEXAResult VEXAIgesAttribExporter::GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba)
{
    return queriesOf(item).GetColor(rgba);
}

VEXAResult VEXAIgesAttribExporter::GetLayer(const VEXAIdentifier& item, int& layer)
{
    return queriesOf(item).GetLayer(layer);
}

VEXAResult VEXAIgesAttribExporter::GetLabel(const VEXAIdentifier& item, VEXAString& label)
{
    return queriesOf(item).GetLabel(label);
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
    return queriesOf(item).GetShow(visible);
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
    return queriesOf(item).GetIntId(id);
}

VEXAResult VEXAIgesAttribExporter::GetLineStyle(const VEXAIdentifier& item, VEXALineStyle& style)
{
    return queriesOf(item).GetLineStyle(style);
}

VEXAResult VEXAIgesAttribExporter::GetLineWeight(const VEXAIdentifier& item, int& weight)
{
    return queriesOf(item).GetLineWeight(weight);
}

VEXAItemAttributes VEXAIgesAttribExporter::GetAttributes(const VEXAIdentifier& item)
{
    // A host asks for every edge, whose curve entity has most likely left the cache since the edge was
    // built; the edge's note answers the common case without it.
    const IGES_EntityTag* tag = findTag(item);
    if (const std::optional<int> de = plainEdgeDE(tag, item))
        return plainEdgeAttributes(*de);
    return gatherAttributes(TagQueries{item, tag});
}

VEXAResult VEXAIgesAttribExporter::GetSurfaceUnboundedness(const VEXAIdentifier& face, bool& unbounded)
{
    const iges_entityHandle entity = entityOf(findTag(face));
    unbounded = entity && entity->entity_id() == EntityType::BSplineSurface;
    return available(unbounded);
}
