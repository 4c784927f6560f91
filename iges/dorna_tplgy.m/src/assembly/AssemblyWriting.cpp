// The subfigures and associativities of a document that is to be written.

#include "document/IGES_DocumentTag.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_xform_124.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"
#include "topology/IGES_BodyTag.h"

#include <span>

namespace {

constexpr int kPartDepth = 0;
constexpr int kAssemblyDepth = 1;
constexpr int kUnorderedGroupForm = 1;

iges_subfigdef_308Handle newSubfigure(int depth)
{
    auto subfigure = vexa::make<iges_subfigdef_308>();
    subfigure->setDepth(depth);
    subfigure->setValidity(true);
    return subfigure;
}

/// A written 124 holds no scale. Null for the identity.
iges_xform_124Handle matrixWithoutScale(const VEXAMorph3D& placement)
{
    const VEXAMorph3D rigid(placement.affine(), placement.translation());
    return rigid.isIdentity() ? nullptr : morphToXform(rigid);
}

// A scale of zero, a negative one or NaN fails the comparison and is written as 1.
double writableScale(const VEXAMorph3D& placement)
{
    return placement.scaleFactor() > 0.0 ? placement.scaleFactor() : 1.0;
}

// Splits the placement in two: the scale goes into the 408 itself, and rotation and translation go
// into its matrix. The instance's own offsets are therefore zero, or the translation would count
// twice.
void placeIn(iges_subfigdef_308& parent, const iges_subfigdef_308Handle& subfigure,
             const VEXAMorph3D& placement, const char* label = nullptr)
{
    const auto instance = vexa::make<iges_subfiginst_408>(subfigure, 0.0, 0.0, 0.0, writableScale(placement));
    instance->setTransform(matrixWithoutScale(placement));
    instance->set_label(label);
    parent.addEntity(instance);
}

/// The one subfigure of these bodies, which are known by the first.
iges_subfigdef_308Handle subfigureOf(std::span<const IGES_BodyTagHandle> bodies, const VEXAString& name)
{
    // The list must not be empty. A body placed twice gets one 308 and two 408s. On a later call
    // the name and the other bodies are ignored, so the first call decides both.
    if (const auto* known = IGES_DocumentTag::_instMap.find(bodies.front()))
        return *known;

    const auto subfigure = newSubfigure(kPartDepth);
    subfigure->setName(name);
    for (const auto& body : bodies) {
        for (const auto& entity : body->getEnt())
            subfigure->addEntity(entity);
    }
    IGES_DocumentTag::_instMap.insert(bodies.front(), subfigure);
    return subfigure;
}

/// Makes one 402 for each group, however often it is nested.
class AssociativityMaker {
public:
    /// Null for a group inside itself.
    iges_associate_402Handle make(const VEXAIGESGroup& group)
    {
        // The null entry goes in before the members are visited. If the group turns up again
        // meanwhile, the caller gets that null and skips it; once the group is finished, the same
        // lookup returns its 402.
        if (!made_.insert(&group, nullptr))
            return made_[&group];

        const auto associativity = vexa::make<iges_associate_402>();
        associativity->set_form(kUnorderedGroupForm);
        for (const auto& member : group.getGroupEntities()) {
            for (const auto& entity : entitiesOf(member.get())) {
                if (!entity)
                    continue;
                entity->set_iges_status(iges::SubordinateSwitch::LogicallyDependent);
                associativity->addEntity(entity);
            }
        }
        // The entry is looked up afresh because nested groups may have added to the map since the
        // insertion.
        return made_[&group] = associativity;
    }

private:
    // A body contributes all its entities, a nested group its one 402, and any other member its
    // own entity. A null member yields a single null, which make() passes over.
    VEXADynamicArray<iges_entityHandle> entitiesOf(const IGES_EntityTag* member)
    {
        if (const auto* body = dynamic_cast<const IGES_BodyTag*>(member))
            return body->getEnt();
        if (const auto* group = dynamic_cast<const VEXAIGESGroup*>(member))
            return {make(*group)};
        return {member ? member->getIGESEntity() : nullptr};
    }

    VEXAHashMap<const VEXAIGESGroup*, iges_associate_402Handle> made_;
};

} // namespace

iges_associate_402Handle createAssociativityFromGroup(const VEXAIGESGroup* group)
{
    // A null group is treated as an empty one, so the caller still gets a 402. Each call has its
    // own map, so groups are shared within a call but not between calls.
    const VEXAIGESGroup none;
    return AssociativityMaker().make(group ? *group : none);
}

// Makes the root when it is first needed and puts it at the front, where the return line expects
// it. The new subfigure has no members yet, so the definition's constructor merely stores it.
iges_subfigdef_308Handle IGES_DocumentTag::rootSubfigure()
{
    if (const auto root = GetRootAssembly(); !root || !root->getSubFigDef())
        assemblies_.insert(assemblies_.begin(),
                           vexa::make<IGES_AssemblyDefinition>(newSubfigure(kAssemblyDepth), nullptr));
    return assemblies_.front()->getSubFigDef();
}

VEXAResult IGES_DocumentTag::AddAssemblyComponent(IGES_DocumentTag* component,
                                                  const VEXAAssemblyComponentTransform& transform,
                                                  const VEXARGBColor*, const VEXAString& instanceName,
                                                  const VEXAString& definitionName, double unitFactor)
{
    // The root is created even when there is no component to add.
    const iges_subfigdef_308Handle root = rootSubfigure();
    if (!component)
        return VEXAResult::Success;

    const VEXAMorph3D& given = transform.GetMorph();
    // The unit factor applies to the translation alone. With a factor of 25.4 an offset of 1
    // becomes 25.4, while rotation and scale stay as given.
    const VEXAMorph3D placement(given.affine(), given.translation() * unitFactor, given.scaleFactor());
    // Has to outlive the calls below, which take a pointer into its text.
    const VEXAStringAsciiCharUtil label(instanceName, true);

    if (!component->getSolids().empty())
        placeIn(*root, subfigureOf(component->getSolids(), definitionName), placement, label.c_str());

    for (const auto& assembly : component->GetAssemblies()) {
        // Placing the root's own subfigure here would make it contain itself.
        if (!assembly || !assembly->getSubFigDef() || assembly->getSubFigDef() == root)
            continue;
        if (!definitionName.empty())
            assembly->getSubFigDef()->setName(definitionName);
        placeIn(*root, assembly->getSubFigDef(), placement, label.c_str());
    }
    return VEXAResult::Success;
}

// Each list of bodies goes with the morph at the same index, and so does each subassembly. Null
// bodies and subassemblies without a subfigure are skipped.
IGES_AssemblyDefinitionHandle
IGES_DocumentTag::createAssembly(const VEXAMorph3D& placement,
                                 const VEXADynamicArray<VEXAMorph3D>& partMorphs,
                                 const VEXADynamicArray<VEXADynamicArray<IGES_BodyTagHandle>>& partBodies,
                                 const VEXADynamicArray<VEXAMorph3D>& assemblyMorphs,
                                 const VEXADynamicArray<IGES_AssemblyDefinitionHandle>& subAssemblies)
{
    const auto root = newSubfigure(kAssemblyDepth);
    root->setTransform(matrixWithoutScale(placement));
    // A 308 has no S of its own, so its components take the scale.
    const VEXAMorph3D scale = VEXAMorph3D::scaling(writableScale(placement));

    for (int i = 0; i < std::ssize(partBodies); ++i) {
        for (const auto& body : partBodies[i]) {
            if (body)
                placeIn(*root, subfigureOf({&body, 1}, {}), scale.multiply(vexa::itemAt(partMorphs, i)));
        }
    }
    for (int i = 0; i < std::ssize(subAssemblies); ++i) {
        if (const auto& assembly = subAssemblies[i]; assembly && assembly->getSubFigDef())
            placeIn(*root, assembly->getSubFigDef(), scale.multiply(vexa::itemAt(assemblyMorphs, i)));
    }
    return vexa::make<IGES_AssemblyDefinition>(root, nullptr);
}
