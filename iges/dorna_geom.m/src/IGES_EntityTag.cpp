/*
 * Passes attributes between a caller and the tag's entity; without an entity, setting does nothing
 * and getting returns false, leaving the argument unchanged.
 */
#include "geometry/IGES_EntityTag.h"

#include "entities/iges_entity.h"

void IGES_EntityTag::setAttribs(const iges_entity_attribs& attributes)
{
    if (const iges_entityHandle entity = getIGESEntity())
        entity->setAttrib(attributes);
}

bool IGES_EntityTag::getAttribs(iges_entity_attribs& attributes) const
{
    const iges_entityHandle entity = getIGESEntityForAttribsQuery();
    if (entity)
        entity->getAttrib(attributes);
    return entity.IsValid();
}
