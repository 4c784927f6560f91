#pragma once

#include "entities/iges_color_314.h"
#include "entities/iges_entity.h"
#include "toolkit/base/VEXAHashMap.h"

#include <string>

class IGES_EntityTag;
class VEXAAttributeExporter;
class VEXAIdentifier;
struct VEXARGBColor;

struct VEXAPropertyOverride {
    bool label = false; ///< The source's label replaces the entity's, even when it is empty.
};

/// Copies the presentation attributes of another format's items onto IGES entities, on one thread at a
/// time. Every operation answers false, and changes nothing, without an entity, an item or a source.
class VEXAIGES_API VEXAIgesAttribImporter {
public:
    VEXAIgesAttribImporter() = delete;

    /// Attaches a colour definition 314, also for one of the eight IGES colours.
    static bool setColor(IGES_EntityTag* tag, const VEXARGBColor& color);
    static bool setColor(const iges_entityHandle& entity, const VEXARGBColor& color);
    /// Keeps the last eight characters. False for an empty text.
    static bool setLabel(IGES_EntityTag* tag, const char* label);
    static bool setLayer(IGES_EntityTag* tag, int layer);
    static bool setShow(IGES_EntityTag* tag, bool visible);
    static bool setThickness(IGES_EntityTag* tag, int weight);

    /// The first transfer onto an entity sets all that the item has. A later one gives a colour to an
    /// entity without one, replaces the level of a curve, a 143 or a 144, and, from a body, fills in the
    /// line weight and font. The answer is true only when the weight and the font were looked at, which a
    /// 186 and a 510 do not have; so false is no failure.
    static bool transferAttributes(const iges_entityHandle& entity, const VEXAIdentifier& item,
                                   VEXAAttributeExporter* source, bool skipLayer,
                                   const VEXAPropertyOverride* overriding = nullptr);
    /// The same for a tag's entity, but every first transfer answers true. The further entities of a body
    /// take what they lack.
    static bool transferAttributes(IGES_EntityTag* tag, const VEXAIdentifier& item,
                                   VEXAAttributeExporter* source, bool skipLayer);

    /// Replaces the level by the layer of the item with this native pointer, if that has one. The further
    /// entities of a body take it only when they have no level.
    static bool transferLayer(const iges_entityHandle& entity, void* item, VEXAAttributeExporter* source);
    static bool transferLayer(IGES_EntityTag* tag, void* item, VEXAAttributeExporter* source);

    /// The first definition made under each colour name, which the entities of a named colour share. It
    /// may outlast a file, since a definition never changes and is written anew into each file.
    static VEXAHashMap<std::string, iges_color_314Handle> IGES_colorMap;
};
