#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXAHandle.h"

class iges_entity;
class iges_entity_attribs;
using iges_entityHandle = VEXAHandle<iges_entity>;

/// Base of everything in the read model that stands for an IGES entity, or for a structure built
/// from entities. It tells the kinds of tag apart and leads to the entity's attributes.
class VEXAIGES_API IGES_EntityTag : public VEXAReferenceCount {
public:
    enum TypeEnm {
        BodyType = 0, ///< Also a part definition.
        FaceType = 1,
        EdgeType = 2,
        OtherType = 3,
        AssemblyDefinitionType = 4,
        GroupType = 5,
        SurfaceTagType = 6,
    };

    [[nodiscard]] virtual TypeEnm getType() const { return OtherType; }

    /// The one entity that the tag stands for; null when there is none.
    [[nodiscard]] virtual iges_entityHandle getIGESEntity() const { return {}; }
    /// The entity whose attributes stand for the tag when they are read. Only a tag of BodyType may
    /// give another than getIGESEntity; the attribute exporter counts on that.
    [[nodiscard]] virtual iges_entityHandle getIGESEntityForAttribsQuery() const { return getIGESEntity(); }

    /// Copies the attributes onto the tag's entity, if it has one.
    virtual void setAttribs(const iges_entity_attribs& attributes);
    /// False, with the record untouched, for a tag without an entity.
    bool getAttribs(iges_entity_attribs& attributes) const;
};

using IGES_EntityTagHandle = VEXAHandle<IGES_EntityTag>;
