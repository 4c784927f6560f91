#include "representation/VEXAIgesAttribImporter.h"

#include "entities/iges_entity_attribs.h"
#include "file/iges_entity_factory.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"
#include "toolkit/brep/VEXABRepExporter.h"
#include "toolkit/document/VEXAAttributeExporter.h"
#include "toolkit/document/VEXARGBColor.h"
#include "topology/IGES_BodyTag.h"

#include <algorithm>
#include <array>
#include <optional>

VEXAHashMap<std::string, iges_color_314Handle> VEXAIgesAttribImporter::IGES_colorMap;

namespace {

using iges::EntityType;

iges_color_314Handle colorDefinition(const VEXARGBColor& color)
{
    const double percent[] = {100 * color.red, 100 * color.green, 100 * color.blue};
    const std::string name = getColorNameFromRGB(percent);
    if (const auto* shared = VEXAIgesAttribImporter::IGES_colorMap.find(name); shared && name != "MixedColor")
        return *shared;
    const auto definition = vexa::make<iges_color_314>(percent);
    VEXAIgesAttribImporter::IGES_colorMap.insert(name, definition);
    return definition;
}

int lineFontPattern(VEXA_Attribute_Line_Font font)
{
    enum Pattern { None, Solid, Dashed, Phantom, Centreline, Dotted };
    switch (font) {
    case VEXA_Attribute_Line_Font::None: return None;
    case VEXA_Attribute_Line_Font::Dashed: return Dashed;
    case VEXA_Attribute_Line_Font::Phantom: return Phantom;
    case VEXA_Attribute_Line_Font::Centreline: return Centreline;
    case VEXA_Attribute_Line_Font::Dotted: return Dotted;
    default: return Solid;
    }
}

bool hasLineStyle(const iges_entity& entity)
{
    return entity.entity_id() != EntityType::ManifoldSolid && entity.entity_id() != EntityType::Face;
}

bool takesLaterLevel(const iges_entity& entity)
{
    const int type = entity.entity_id();
    return isCurveType(type) || type == EntityType::BoundedSurface || type == EntityType::TrimmedSurface;
}

std::optional<int> layerOf(VEXAAttributeExporter& source, const VEXAIdentifier& item)
{
    int layer = -1;
    return source.GetLayer(item, layer).IsCompleteSuccess() ? std::optional(layer) : std::nullopt;
}

/// The attributes of one source item, on their way to one entity or to those of one body.
class Transfer {
public:
    Transfer(VEXAAttributeExporter& source, const VEXAIdentifier& item, bool skipLayer, bool printableLabel)
        : source_(source), item_(item), layer_(skipLayer ? std::nullopt : layerOf(source, item))
    {
        if (std::array<double, 4> rgba{}; source.GetColor(item, rgba).IsCompleteSuccess())
            record_.setColorAsRGB(rgba[0], rgba[1], rgba[2]);
        if (bool visible = false; source.GetShow(item, visible).IsCompleteSuccess())
            record_.setVisible(visible);
        if (VEXAString label; source.GetLabel(item, label).IsCompleteSuccess())
            record_.setLabel(VEXAStringAsciiCharUtil(label, printableLabel).c_str());
    }

    [[nodiscard]] const char* label() const { return record_.getLabel(); }

    /// True when the entity's line style was looked at.
    bool giveTo(iges_entity& entity, bool keepOwnLevel = false)
    {
        const bool isFirst = !entity.isAttribSet();
        if (isFirst) {
            record_.setLevel(layer_.value_or(entity.level()));
            entity.setAttrib(record_);
        } else if (!keepOwnLevel && layer_ && takesLaterLevel(entity)) {
            entity.set_level(*layer_);
        }
        if (isFirst || entity.color() == iges_entity_attribs::NoColor)
            giveColor(entity);

        if (!hasLineStyle(entity) || !(isFirst || item_.GetType() == VEXABRepExporter::VEXABRepTypeBody))
            return false;
        fillLineStyle(entity);
        return true;
    }

    void fillLevel(iges_entity& entity) const
    {
        if (layer_ && entity.level() == 0)
            entity.set_level(*layer_);
    }

private:
    void giveColor(iges_entity& entity)
    {
        entity.set_color(record_.getColor());
        if (record_.getColor() != iges_entity_attribs::CustomColor)
            return;
        if (!definition_) {
            VEXARGBColor color;
            record_.getColorAsRGB(color.red, color.green, color.blue);
            definition_ = colorDefinition(color);
        }
        entity.setColorEnt(definition_);
    }

    void fillLineStyle(iges_entity& entity) const
    {
        constexpr double kLargestField = 99999999;
        if (double thickness = 0; entity.line_weight() == 0 &&
                                  source_.GetThickness(item_, thickness).IsCompleteSuccess() &&
                                  thickness > 0) {
            // Passing through a record raises the header's number of gradations.
            iges_entity_attribs weighed;
            weighed.setLineWeight(static_cast<int>(std::min(thickness, kLargestField)));
            entity.set_line_weight(weighed.getLineWeight());
        }
        if (VEXALineStyle style;
            entity.line_font() == 0 && source_.GetLineStyle(item_, style).IsCompleteSuccess())
            entity.set_line_font(lineFontPattern(style.font));
    }

    VEXAAttributeExporter& source_;
    const VEXAIdentifier& item_;
    std::optional<int> layer_;
    iges_entity_attribs record_;
    iges_color_314Handle definition_;
};

iges_entityHandle entityOf(const IGES_EntityTag* tag)
{
    return tag ? tag->getIGESEntity() : nullptr;
}

/// Empty for any tag but a body.
VEXADynamicArray<iges_entityHandle> elementsOf(const IGES_EntityTag* tag)
{
    const auto* body = dynamic_cast<const IGES_BodyTag*>(tag);
    return body ? body->getElements() : VEXADynamicArray<iges_entityHandle>();
}

bool setField(const IGES_EntityTag* tag, auto setter, auto value)
{
    const iges_entityHandle entity = entityOf(tag);
    if (entity)
        (*entity.*setter)(value);
    return entity.IsValid();
}

} // namespace

bool VEXAIgesAttribImporter::setColor(IGES_EntityTag* tag, const VEXARGBColor& color)
{
    return setColor(entityOf(tag), color);
}

bool VEXAIgesAttribImporter::setColor(const iges_entityHandle& entity, const VEXARGBColor& color)
{
    if (entity)
        entity->setColorEnt(colorDefinition(color));
    return entity.IsValid();
}

bool VEXAIgesAttribImporter::setLabel(IGES_EntityTag* tag, const char* label)
{
    return label && *label && setField(tag, &iges_entity::set_label, label);
}

bool VEXAIgesAttribImporter::setLayer(IGES_EntityTag* tag, int layer)
{
    return setField(tag, &iges_entity::set_level, layer);
}

bool VEXAIgesAttribImporter::setShow(IGES_EntityTag* tag, bool visible)
{
    return setField(tag, &iges_entity::set_blank_status, visible ? 0 : 1);
}

bool VEXAIgesAttribImporter::setThickness(IGES_EntityTag* tag, int weight)
{
    return setField(tag, &iges_entity::set_line_weight, weight);
}

bool VEXAIgesAttribImporter::transferAttributes(const iges_entityHandle& entity, const VEXAIdentifier& item,
                                                VEXAAttributeExporter* source, bool skipLayer,
                                                const VEXAPropertyOverride* overriding)
{
    if (!entity || !item.IsValid() || !source)
        return false;
    Transfer transfer(*source, item, skipLayer, /*printableLabel=*/true);
    if (overriding && overriding->label)
        entity->set_label(transfer.label());
    return transfer.giveTo(*entity);
}

bool VEXAIgesAttribImporter::transferAttributes(IGES_EntityTag* tag, const VEXAIdentifier& item,
                                                VEXAAttributeExporter* source, bool skipLayer)
{
    const iges_entityHandle first = entityOf(tag);
    if (!first || !item.IsValid() || !source)
        return false;
    Transfer transfer(*source, item, skipLayer, /*printableLabel=*/false);
    const bool wasBare = !first->isAttribSet();
    const bool styled = transfer.giveTo(*first);
    for (const auto& element : elementsOf(tag)) {
        if (!element)
            continue;
        if (element != first)
            transfer.giveTo(*element, /*keepOwnLevel=*/true);
        transfer.fillLevel(*element);
    }
    return wasBare || styled;
}

bool VEXAIgesAttribImporter::transferLayer(const iges_entityHandle& entity, void* item,
                                           VEXAAttributeExporter* source)
{
    if (!entity || !item || !source)
        return false;
    if (const std::optional<int> layer = layerOf(*source, {item, nullptr, nullptr}))
        entity->set_level(*layer);
    return true;
}

bool VEXAIgesAttribImporter::transferLayer(IGES_EntityTag* tag, void* item, VEXAAttributeExporter* source)
{
    if (!transferLayer(entityOf(tag), item, source))
        return false;
    for (const auto& element : elementsOf(tag))
        if (element && element->level() == 0)
            transferLayer(element, item, source);
    return true;
}
