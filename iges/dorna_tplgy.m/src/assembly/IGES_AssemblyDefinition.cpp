/*
 * Builds and walks the assembly tree. A definition owns the component tags placed inside it, in
 * two lists, while the tags that place the definition itself are held as references that do not
 * keep them alive. Ownership therefore runs downwards, from a definition to its component tags and
 * from a tag to the definition it places. Walks start at a definition and pass through the
 * sub-assembly instances to the definitions below.
 */
#include "document/IGES_AssemblyDefinition.h"

#include "entities/iges_subfiginst_408.h"
#include "geometry/GeometryUtil.h"

#include <algorithm>

namespace {

// Goes depth first through the sub-assembly instances, and found serves both as the result and as
// the record of what has been visited.
void collectBelow(const IGES_AssemblyDefinition& assembly, VEXAHashList<IGES_AssemblyDefinitionHandle>& found)
{
    for (const auto& instance : assembly.GetSubReferences()) {
        const IGES_AssemblyDefinitionHandle definition =
            dynamic_cast<IGES_AssemblyDefinition*>(instance->GetDefinition());
        // The insert fails for a definition met before, so a shared sub-assembly is walked once
        // and a cycle ends. A null definition is not descended into.
        if (found.insert(definition) && definition)
            collectBelow(*definition, found);
    }
}

} // namespace

VEXAMorph3D IGES_AssemblyDefinition::getMorph() const
{
    VEXAMorph3D matrix;
    return subfigure_ && entityMorph(subfigure_, matrix) ? matrix : VEXAMorph3D();
}

int IGES_AssemblyDefinition::GetNumberOfComponents() const
{
    return static_cast<int>(placements_.size() + subReferences_.size());
}

IGES_InstanceTagHandle IGES_AssemblyDefinition::GetComponentAt(int index) const
{
    // Part placements come first in the joint numbering. With 3 placements and 2 sub-assemblies,
    // index 4 is item 1 of the sub-assemblies.
    const int parts = static_cast<int>(placements_.size());
    return index < parts ? vexa::itemAt(GetPlacements(), index)
                         : vexa::itemAt(GetSubReferences(), index - parts);
}

void IGES_AssemblyDefinition::addPartPlacement(const IGES_InstanceTagHandle& instance)
{
    if (instance)
        placements_.insert(instance);
}

void IGES_AssemblyDefinition::addSubReferences(const IGES_InstanceTagHandle& instance)
{
    // An instance of another kind, or a null one, is ignored. The tag keeps its former parent if
    // that parent still lists it, see IGES_AssemblyTag::setParent.
    if (const auto assembly = vexa::handle_cast<IGES_AssemblyTag>(instance)) {
        subReferences_.insert(instance);
        assembly->setParent(this);
    }
}

void IGES_AssemblyDefinition::fetchReferredCmpnts(
    VEXADynamicArray<IGES_AssemblyDefinitionHandle>& definitions) const
{
    VEXAHashList<IGES_AssemblyDefinitionHandle> found;
    for (const auto& known : definitions)
        found.insert(known);
    // Counted in found and not in definitions, where duplicates may stand. The hash list is read
    // in order of insertion, so with 2 known entries the new ones start at position 2.
    const auto knownCount = std::ssize(found);
    collectBelow(*this, found);
    definitions.insert(definitions.end(), found.begin() + knownCount, found.end());
}

void IGES_AssemblyDefinition::apply(const VEXAMorph3D& morph)
{
    if (morph.isIdentity())
        return;
    // The direct components alone are moved, since what lies deeper is placed relative to them.
    for (int i = 0; i < GetNumberOfComponents(); ++i)
        GetComponentAt(i)->apply(morph);
}

VEXADynamicArray<IGES_InstanceTagHandle> IGES_AssemblyDefinition::GetInstances() const
{
    VEXADynamicArray<IGES_InstanceTagHandle> alive;
    for (const auto& reference : instances_) {
        if (IGES_AssemblyTag* instance = iges::follow(reference))
            alive.emplace_back(instance);
    }
    return alive;
}

void IGES_AssemblyDefinition::addInstance(const IGES_InstanceTagHandle& instance)
{
    // The reference goes through the tag's anchor and does not own the tag, which in turn owns
    // this definition. Owning handles both ways would keep the pair alive for good.
    if (const auto assembly = vexa::handle_cast<IGES_AssemblyTag>(instance))
        instances_.insert(assembly->anchor_.reference());
}

bool IGES_AssemblyDefinition::isRoot() const
{
    // A definition without live instances also counts as a root, because none_of is true for an
    // empty list.
    return std::ranges::none_of(GetInstances(),
                                [](const auto& instance) { return instance->getParent().IsValid(); });
}

VEXADynamicArray<iges_entityHandle> IGES_AssemblyDefinition::getEnt() const
{
    VEXADynamicArray<iges_entityHandle> entities;
    for (const auto& reference : instances_) {
        if (const IGES_AssemblyTag* instance = iges::follow(reference); instance && instance->getSubFigInst())
            entities.push_back(instance->getSubFigInst());
    }
    return entities;
}

void IGES_AssemblyDefinition::unHook()
{
    // The instances may be all that keeps this definition alive.
    const IGES_AssemblyDefinitionHandle self = this;
    subfigure_.reset();
    for (int i = 0; i < GetNumberOfComponents(); ++i)
        GetComponentAt(i)->unHook();
    // The loop runs over a separate list of handles, so each instance lives until its turn is over
    // even when others let go of it.
    for (const auto& instance : GetInstances())
        instance->unHook();
}

void IGES_AssemblyDefinition::prepareRootAssembliesForIgesWrite(
    const VEXADynamicArray<IGES_AssemblyDefinitionHandle>& roots)
{
    for (const auto& root : roots) {
        Gk_ErrMgr::checkAbort();
        if (!root)
            continue;
        VEXA_ASSERT(root->isRoot());
        // The writer's instance is added just where no live tag has an entity, so preparing the
        // same root twice does not place it twice.
        if (root->getEnt().empty() && root->subfigure_)
            root->addInstance();
    }
}

void IGES_AssemblyDefinition::addInstance()
{
    // Zero offsets and a scale of 1 leave the root where it is.
    const auto entity = vexa::make<iges_subfiginst_408>(subfigure_, 0.0, 0.0, 0.0, 1.0);
    const auto instance = vexa::make<IGES_AssemblyTag>(this, entity, nullptr);
    ownInstances_.push_back(instance);
    // The constructor made the tag an owner of this definition, and the definition now owns the
    // tag. Dropping the tag's share breaks that ring, and the tag still reaches the definition
    // through its plain reference.
    instance->keptAlive_.reset();
}

void IGES_AssemblyDefinition::removePartAssembliesForIgesWrite() const
{
    VEXA_ASSERT(isRoot());
}
