/*
 * Offers the coordinate systems and associative groups of an IGES document as identifiers, and
 * answers questions about them. A caller asks for a count, then for an identifier by index, and
 * hands that identifier back for its placement, members, colour, label or id. Coordinate systems
 * are view entities 410 and groups are tags, so each kind has its own check before the native
 * object is used. A caller has to look at the result before it reads an output argument, because a
 * failed query can leave the argument as it was.
 */
#include "representation/VEXAIgesDocumentFeatureExporter.h"

#include "ExporterSupport.h"
#include "document/VEXAIGESGroup.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_view_entity_410.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"

using iges::attributesOf;
using iges::documentOf;

namespace {

VEXAResult successIf(bool condition)
{
    return condition ? VEXAResult::Success : VEXAResult::Failure;
}

iges_view_entity_410* viewOf(const VEXAIdentifier& item)
{
    // The type is compared first because the native pointer carries no type of its own. The
    // static_cast holds only for identifiers that GetReferenceAxisSystemAt labelled as axis
    // systems; any other type gives null.
    const bool isView =
        item.GetType() == VEXADocumentFeatureExporter::VEXADocumentFeatureTypeReferenceAxisSystem;
    return isView ? static_cast<iges_view_entity_410*>(item.GetNativePointer()) : nullptr;
}

VEXAResult identifyAsGroup(IGES_EntityTag* tag, VEXARepresentation* owner, VEXAIdentifier& identifier)
{
    // Without a tag the caller's identifier keeps its old value, and only the result tells that
    // nothing was found.
    if (tag)
        identifier =
            iges::identifyTag(tag, VEXADocumentFeatureExporter::VEXADocumentFeatureTypeAssociativeGroup,
                              owner, "VEXAIGESGroup");
    return successIf(tag != nullptr);
}

} // namespace

VEXAResult VEXAIgesDocFeatureAttribExporter::GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba)
{
    const iges_view_entity_410* view = viewOf(item);
    // The null test comes first and short-circuits, so attributesOf never dereferences a missing
    // view.
    return successIf(view && iges::exportColor(attributesOf(*view), rgba));
}

VEXAResult VEXAIgesDocFeatureAttribExporter::GetLabel(const VEXAIdentifier& item, VEXAString& label)
{
    const iges_view_entity_410* view = viewOf(item);
    return successIf(view && iges::exportLabel(attributesOf(*view), label));
}

VEXAResult VEXAIgesDocFeatureAttribExporter::GetStringId(const VEXAIdentifier& item, VEXAString& id)
{
    const iges_view_entity_410* view = viewOf(item);
    // The id is built from the directory entry line, so a view whose line is 0 or negative has
    // none. The caller's string is then left unchanged.
    if (!view || view->DE_line() <= 0)
        return VEXAResult::Failure;
    id = iges::directoryEntryText(view->DE_line());
    return VEXAResult::Success;
}

int VEXACreateIgesDocumentFeatureExporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return iges::createRepresentation<VEXAIgesDocumentFeatureExporter>(document, representation);
}

VEXAIgesDocumentFeatureExporter::VEXAIgesDocumentFeatureExporter(IGES_DocumentTag* document)
    : VEXADocumentFeatureExporter(document)
{}

VEXAResult VEXAIgesDocumentFeatureExporter::GetAttributeExporter(VEXAAttributeExporter*& attributes)
{
    // Points at a member of this exporter, so the pointer is good only as long as the exporter
    // lives, and the caller must not delete it.
    attributes = &attributes_;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetNumberOfReferenceAxisSystems(int& count)
{
    if (const IGES_DocumentTag* document = documentOf(*this))
        count = document->GetWCSCount();
    return VEXAResult::Success;
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetReferenceAxisSystemAt(int index, VEXAIdentifier& system)
{
    const IGES_DocumentTag* document = documentOf(*this);
    iges_view_entity_410* view = nullptr;
    const VEXAResult result = document ? document->GetIthWCS(index, view) : VEXAResult::Failure;
    // The identifier is filled only when a view came back, while the result of GetIthWCS is passed
    // on as it is.
    if (view)
        system = {view, VEXADocumentFeatureTypeReferenceAxisSystem, this, "iges_view_entity_410"};
    return result;
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetReferenceAxisSystemData(const VEXAIdentifier& system,
                                                                       std::span<double, 12> values,
                                                                       double& scale)
{
    iges_view_entity_410* view = viewOf(system);
    VEXAMorph3D placement;
    // Both outputs are written only after this test, so a foreign identifier or a view without a
    // usable placement leaves values and scale alone.
    if (!view || !entityMorph(view, placement))
        return VEXAResult::Failure;
    VEXAAssemblyComponentTransform(placement).Get(values.data());
    // The scale travels apart from the twelve values, so a reader needs both to rebuild the
    // placement.
    scale = placement.scaleFactor();
    return VEXAResult::Success;
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetNumberOfAssociativeGroups(int& count)
{
    const IGES_DocumentTag* document = documentOf(*this);
    if (document)
        count = document->GetNumberOfGroups();
    // A document without groups is reported as a failure, though count has been set to 0 by then.
    return successIf(document && count > 0);
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetAssociativeGroupAt(int index, VEXAIdentifier& group)
{
    const IGES_DocumentTag* document = documentOf(*this);
    return document ? identifyAsGroup(document->GetGroupAt(index).get(), this, group) : VEXAResult::Failure;
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetNumberOfAssociativeGroupEntities(const VEXAIdentifier& group,
                                                                                int& count)
{
    return iges::ask<VEXAIGESGroup>(group, [&](auto& tag) {
        count = tag.getNumberOfEntities();
        // An empty group fails in the same way as a document without groups.
        return successIf(count > 0);
    });
}

VEXAResult VEXAIgesDocumentFeatureExporter::GetAssociativeGroupEntityAt(const VEXAIdentifier& group,
                                                                        int index, VEXAIdentifier& member)
{
    return iges::ask<VEXAIGESGroup>(
        group, [&](auto& tag) { return identifyAsGroup(tag.getEntityAt(index).get(), this, member); });
}

bool VEXAIgesDocumentFeatureExporter::IsAssociativeGroup(const VEXAIdentifier& item)
{
    return iges::tagOf<VEXAIGESGroup>(item) != nullptr;
}
