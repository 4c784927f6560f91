// From the subfigures of a file to assembly definitions.

#include "MemberBody.h"
#include "document/IGES_DocumentTag.h"
#include "document/IGES_OptionDoc.h"
#include "document/IGES_PartTag.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_subfiginst_408.h"
#include "file/IGES_Def.h"
#include "file/iges_entity_factory.h"
#include "toolkit/base/ScopeExit.h"
#include "topology/IGES_BodyTag.h"

using iges::EntityType;

/// The geometry of one subfigure, while it is gathered.
struct VEXAIGES_LOCAL IGES_AssemblyDefinition::Members {
    IGES_PartDefinitionHandle part;
    // Null until the first face has become a body; later faces join that one.
    IGES_BodyTagHandle faceBody;
    /// A subfigure may reach an entity both directly and through any number of groups.
    VEXAHashList<iges_entityHandle> seen;
    // True while members of a 402 are read, at whatever depth.
    bool inGroup = false;

    // Gathers all faces of the subfigure in one body and gives other entities a body each. Three
    // faces and a curve thus make two bodies. If no body can be made from a face, faceBody stays
    // null and the next face tries again.
    void addGeometry(const iges_entityHandle& entity, const char* subfigureName)
    {
        const bool isFace = isFaceType(entity->entity_id());
        if (isFace && faceBody) {
            // A later face bypasses makeBody, so its matrix is baked in here before it joins the
            // others.
            iges::bakeMatrixForBody(*entity);
            faceBody->addEnt(entity);
            return;
        }
        const IGES_BodyTagHandle body = iges::makeBody(entity, false);
        if (!body)
            return;
        // The name is decided when the body is made. A face body begun inside a group stays
        // unnamed, even if faces from outside the group join it.
        if (!inGroup && entity->entity_id() != EntityType::Shell)
            (void)body->SetName(subfigureName);
        if (isFace)
            faceBody = body;
        part->AddPartDefinition(body);
    }
};

// Reads the members of a 308 at once, so the subfigure has to be filled before the definition is
// made. For a null or empty one the constructor stops early: it keeps the handle but adds neither
// a part nor the instance.
IGES_AssemblyDefinition::IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure,
                                                 const IGES_InstanceTagHandle& instance)
    : subfigure_(subfigure)
{
    if (!subfigure || subfigure->count() < 1)
        return;
    Gk_ErrMgr::checkAbort();

    Members members;
    // The directory entry line tells subfigures apart even when they share a name.
    members.part = vexa::make<IGES_PartDefinition>(std::to_string(subfigure->DE_line()));
    (void)members.part->SetName(subfigure->get_name());
    (void)members.part->SetStoragePath(subfigure->GetExternalReferencePath());
    (void)SetName(subfigure->get_name());

    for (const auto& member : subfigure->members())
        readMember(member, members);
    // A subfigure that holds nothing but instances leaves the part without geometry, so the
    // placement depends on the part being valid.
    if (members.part->is_Valid())
        addPartPlacement(vexa::make<IGES_PartTag>(members.part, this, VEXAMorph3D()));
    addInstance(instance);
}

void IGES_AssemblyDefinition::readMember(const iges_entityHandle& member, Members& members)
{
    // The entity is marked before it is read, so a group that contains itself ends here instead of
    // recursing forever. Two 408s of one 308 are different entities and both get through.
    if (!member || !members.seen.insert(member))
        return;

    if (const auto entity = vexa::handle_cast<iges_subfiginst_408>(member)) {
        const auto instance = vexa::make<IGES_AssemblyTag>(entity, nullptr);
        // An instance without a definition is dropped inside a group but kept when it is a direct
        // member.
        if (instance->GetDefinition() || !members.inGroup)
            addSubReferences(instance);
    } else if (member->entity_id() == EntityType::Associativity) {
        Process402GroupEntities(member, members);
    } else {
        members.addGeometry(member, subfigure_->get_name());
    }
}

void IGES_AssemblyDefinition::Process402GroupEntities(const iges_entityHandle& group, Members& members)
{
    group->apply();
    // The old value returns when the scope ends, so leaving a nested group keeps the flag set for
    // the rest of the outer one.
    const vexa::ScopedValue inGroup(members.inGroup, true);
    for (const auto& member : dynamic_cast<const iges_associate_402&>(*group).members())
        readMember(member, members);
}

// Settles the roots first and cleans them afterwards. The hash list holds a definition once, even
// if several subfigures lead to it.
VEXADynamicArray<IGES_AssemblyDefinitionHandle> IGES_AssemblyDefinition::prepareRootAssembliesAfterIgesRead()
{
    // The toolkit's writers add one instance above the real root, since a 308 needs one to be written.
    const bool hasAddedInstance = IGES_Def::sending_system_id == IGES_Def::VandrixKora ||
                                  IGES_Def::sending_system_id == IGES_Def::VandrixGeneric;
    const bool optimise = hasAddedInstance && IGES_OptionDoc::OptimiseAssembly;

    VEXAHashList<IGES_AssemblyDefinitionHandle> roots;
    for (const auto& [subfigure, commonRoot] : IGES_DocumentTag::_aMap) {
        const auto only =
            vexa::handle_cast<IGES_AssemblyTag>(vexa::itemAt(commonRoot->GetSubReferences(), 0));
        // The size is tested before the instance is used, as an empty root has none. The real root
        // takes over the placement of the added instance, and both links between that instance and
        // the old root are cut.
        if (optimise && commonRoot->subReferences_.size() == 1 && only->getDefinition()) {
            only->getDefinition()->apply(only->getMorph());
            commonRoot->subReferences_.clear();
            only->setParent(nullptr);
            roots.insert(only->getDefinition());
        } else {
            roots.insert(commonRoot);
        }
    }
    for (const auto& root : roots)
        root->removePartAssembliesForRead();
    return roots.items();
}

// Replaces each instance of a definition without subassemblies by parts placed directly in the
// parent. The candidates are chosen before anything changes. If the root holds A and A holds the
// part-only B, then B dissolves into A, but A itself stays an assembly.
void IGES_AssemblyDefinition::removePartAssembliesForRead()
{
    Gk_ErrMgr::checkAbort();
    VEXA_ASSERT(isRoot());

    VEXADynamicArray<IGES_AssemblyDefinitionHandle> partsOnly;
    fetchReferredCmpnts(partsOnly);
    std::erase_if(partsOnly,
                  [](const auto& definition) { return !definition || !definition->subReferences_.empty(); });

    VEXAHashList<IGES_AssemblyDefinitionHandle> parents;
    VEXAHashList<IGES_InstanceTagHandle> dissolved;
    for (const auto& definition : partsOnly) {
        Gk_ErrMgr::checkAbort();
        for (const auto& instance : definition->GetInstances()) {
            const IGES_AssemblyDefinitionHandle parent = instance->getParent();
            // The instance above an optimised root has had its parent taken away, so there is
            // nothing to dissolve it into.
            if (!parent)
                continue;
            VEXA_ASSERT(parent->find(instance));
            definition->dissolveInto(*parent, *instance);
            parents.insert(parent);
            dissolved.insert(instance);
        }
        definition->unHook();
    }

    // One pass over each parent, however many of its instances go.
    for (const auto& parent : parents) {
        // The exchange empties the list and the loop puts back what stays, in the old order.
        for (const auto& instance : std::exchange(parent->subReferences_, {})) {
            if (!dissolved.contains(instance))
                parent->subReferences_.insert(instance);
        }
    }
}

void IGES_AssemblyDefinition::dissolveInto(IGES_AssemblyDefinition& parent,
                                           const IGES_InstanceTag& instance) const
{
    VEXAString name;
    (void)instance.GetName(name);
    for (const auto& placement : placements_) {
        if (const auto part = vexa::handle_cast<IGES_PartTag>(placement)) {
            // The instance's placement is combined with the part's own, so the geometry stays
            // where it was. The part definition is shared, and the name comes from the instance,
            // so two instances of one part keep their own names.
            const VEXAMorph3D morph = instance.getMorph().multiply(part->getMorph());
            parent.addPartPlacement(vexa::make<IGES_PartTag>(morph, name, part->getDefinition(), &parent));
        }
    }
}
