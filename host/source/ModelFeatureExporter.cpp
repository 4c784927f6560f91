/*
 * Lists a model's views and groups for a writer. The constructor finds out once which groups stand
 * in no other; a writer starts at those and goes down through the entities of each group, where
 * IsAssociativeGroup tells a nested group from a body. Members are kept as indices into the
 * model's lists and become identifiers only when asked for.
 */
#include "host/source/ModelFeatureExporter.h"

#include "host/source/Identifiers.h"
#include "toolkit/brep/VEXABRepExporter.h"

namespace host {

ModelFeatureExporter::ModelFeatureExporter(ModelDocument& document)
    : VEXADocumentFeatureExporter(&document), model_(document.model())
{
    std::vector<bool> nested(model_.groups.size());
    // Every group that some group names as a member is marked. If group 0 holds groups 1 and 2,
    // and there are no more, topGroups_ becomes {0}. at() throws std::out_of_range for a member
    // that is not an index of the model's groups.
    for (const Group& group : model_.groups)
        for (const int member : group.groups)
            nested.at(member) = true;
    for (std::size_t index = 0; index < nested.size(); ++index)
        if (!nested[index])
            topGroups_.push_back(static_cast<int>(index));
}

VEXAIdentifier ModelFeatureExporter::groupAt(const std::vector<int>& groups, int index)
{
    return identifyAt(model_.groups, isIndexOf(groups, index) ? groups[index] : kNone,
                      VEXADocumentFeatureTypeAssociativeGroup, this);
}

VEXAResult ModelFeatureExporter::GetAttributeExporter(VEXAAttributeExporter*& attributes)
{
    attributes = &attributes_;
    return VEXAResult::Success;
}

VEXAResult ModelFeatureExporter::GetNumberOfReferenceAxisSystems(int& count)
{
    count = static_cast<int>(model_.views.size());
    return VEXAResult::Success;
}

VEXAResult ModelFeatureExporter::GetReferenceAxisSystemAt(int index, VEXAIdentifier& system)
{
    system = identifyAt(model_.views, index, VEXADocumentFeatureTypeReferenceAxisSystem, this);
    return VEXAResult::Success;
}

VEXAResult ModelFeatureExporter::GetReferenceAxisSystemData(const VEXAIdentifier& system,
                                                            std::span<double, 12> values, double& scale)
{
    return placementOf<View>(system, values, scale);
}

VEXAResult ModelFeatureExporter::GetNumberOfAssociativeGroups(int& count)
{
    count = static_cast<int>(topGroups_.size());
    return VEXAResult::Success;
}

VEXAResult ModelFeatureExporter::GetAssociativeGroupAt(int index, VEXAIdentifier& group)
{
    group = groupAt(topGroups_, index);
    return VEXAResult::Success;
}

VEXAResult ModelFeatureExporter::GetNumberOfAssociativeGroupEntities(const VEXAIdentifier& group, int& count)
{
    return answer<Group>(group, count, [](const Group& item) {
        return static_cast<int>(item.bodies.size() + item.groups.size());
    });
}

VEXAResult ModelFeatureExporter::GetAssociativeGroupEntityAt(const VEXAIdentifier& group, int index,
                                                             VEXAIdentifier& member)
{
    // Body members are indices into the model's bodies, not into the document's bodies(), which
    // setBodies can change.
    return answer<Group>(group, member, [&](const Group& item) {
        if (isIndexOf(item.bodies, index))
            return identifyAt(model_.bodies, item.bodies[index], VEXABRepExporter::VEXABRepTypeBody, this);
        // Groups follow the bodies, so the number of bodies is taken off first: with 2 bodies and
        // 3 groups, index 3 gives groups[1]. Index 5 becomes 3, which is past the groups, and
        // groupAt then passes kNone.
        return groupAt(item.groups, index - static_cast<int>(item.bodies.size()));
    });
}

bool ModelFeatureExporter::IsAssociativeGroup(const VEXAIdentifier& item)
{
    return itemOf<Group>(item) != nullptr;
}

} // namespace host
