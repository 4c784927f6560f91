/*
 * Carries associative groups and reference axis systems from the source document into the IGES
 * document. DoImport reads both, but only the axis systems are appended at once, as view entities;
 * the groups wait in groups_ until DoPostImport appends them. Group members are matched to bodies
 * through the document's linker, so the bodies have to be in the document before DoImport runs. A
 * source or document of another kind makes DoImport do nothing and still succeed.
 */
#include "representation/VEXAIgesDocFeatureImporter.h"

#include "ImportSupport.h"
#include "PrivateInterfaces/Representations.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_view_entity_410.h"
#include "entities/iges_xform_124.h"
#include "file/Diagnostics.h"
#include "geometry/GeometryUtil.h"
#include "representation/VEXAIgesAttribImporter.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"
#include "toolkit/brep/Gk_ImportContext.h"
#include "toolkit/document/VEXAAttributeExporter.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXADocumentFeatureExporter.h"
#include "toolkit/document/VEXARGBColor.h"
#include "topology/IGES_BodyTag.h"

namespace {

/// Makes one group for each of the source's, however often it is nested.
class GroupImporter {
public:
    GroupImporter(VEXADocumentFeatureExporter& source, IGES_DocumentTag& document)
        : source_(source), linker_(document.GetRepLinker())
    {
        // Keyed by raw address, because the linker's targets are looked up by their native
        // pointer. The list is read once, so a body added to the document later is not found.
        for (const auto& body : document.getSolids())
            bodies_.insert(body.get(), body);
    }

    /// Null when no member gave a tag.
    VEXAIGESGroupHandle importGroup(const VEXAIdentifier& group)
    {
        // The pointer tells whether the group was handled before, even if the handle it points to
        // is null. A group that came out empty is therefore not walked again, and one reached by
        // two paths gives the same handle.
        if (const VEXAIGESGroupHandle* known = made_.find(group))
            return *known;
        const iges::Nesting::Level level(nesting_, group);
        // Nothing is stored in made_ on this path, as the group may still be in work further up.
        // If A holds B and B holds A, the inner A gives null, B is made from its other members,
        // and A is then made with B in it.
        if (level.isCut()) {
            iges::reportDiagnostic("Group inside itself, or nested too deeply, left out");
            return {};
        }
        VEXADynamicArray<IGES_EntityTagHandle> members = importMembers(group);
        return made_[group] = members.empty() ? nullptr : vexa::make<VEXAIGESGroup>(std::move(members));
    }

private:
    VEXADynamicArray<IGES_EntityTagHandle> importMembers(const VEXAIdentifier& group)
    {
        VEXADynamicArray<IGES_EntityTagHandle> members;
        int count = 0;
        if (source_.GetNumberOfAssociativeGroupEntities(group, count).IsFailure())
            return members;
        for (int index = 0; index < count; ++index) {
            VEXAIdentifier member;
            // A member that cannot be read ends the list, but the members gathered so far still
            // make a group.
            if (source_.GetAssociativeGroupEntityAt(group, index, member).IsFailure())
                break;
            if (IGES_EntityTagHandle tag = tagFor(member))
                members.push_back(std::move(tag));
        }
        return members;
    }

    IGES_EntityTagHandle tagFor(const VEXAIdentifier& member)
    {
        if (!member.IsValid())
            return {};
        // Recursion runs from here through importGroup, whose nesting level bounds it.
        if (source_.IsAssociativeGroup(member))
            return importGroup(member);
        // Others write to the linker too, so a target is followed only when it is known to be a body.
        for (const VEXAIdentifier& target : linker_.GetTargets(member))
            if (const IGES_BodyTagHandle* body = bodies_.find(target.GetNativePointer()))
                return *body;
        return {};
    }

    VEXADocumentFeatureExporter& source_;
    const VEXARepLinker& linker_;
    VEXAHashMap<const void*, IGES_BodyTagHandle> bodies_;
    VEXAHashMap<VEXAIdentifier, VEXAIGESGroupHandle> made_;
    iges::Nesting nesting_;
};

iges_view_entity_410Handle makeView(int number, const VEXAMorph3D& placement, double unitFactor)
{
    // Only the translation has a length unit, so only it is scaled: a factor of 25.4 takes an
    // origin of (1, 0, 0) to (25.4, 0, 0), while the affine part keeps its values.
    const iges_xform_124Handle matrix =
        morphToXform(VEXAMorph3D(placement.affine(), placement.translation() * unitFactor));
    // The matrix exists for its view alone, so it is marked as a dependent definition and not as
    // geometry.
    matrix->set_iges_status(iges::SubordinateSwitch::LogicallyDependent);
    matrix->set_entity_use(Entity_Use_Status::Definition);
    const auto view = vexa::make<iges_view_entity_410>(number);
    view->setTransform(matrix);
    return view;
}

void copyLabelAndColor(const iges_view_entity_410Handle& view, const VEXAIdentifier& system,
                       VEXAAttributeExporter& attributes)
{
    VEXAString label;
    (void)attributes.GetLabel(system, label);
    view->set_label(VEXAStringAsciiCharUtil(label).c_str());

    std::array<double, 4> rgba{};
    if (attributes.GetColor(system, rgba).IsFailure())
        return;
    // This record is a probe: it shows whether the three values give a colour at all, and the view
    // is left uncoloured if they do not. The fourth value is not used.
    iges_entity_attribs record;
    record.setColorAsRGB(rgba[0], rgba[1], rgba[2]);
    if (record.getColor() != iges_entity_attribs::NoColor)
        VEXAIgesAttribImporter::setColor(view, {rgba[0], rgba[1], rgba[2]});
}

} // namespace

int VEXACreateIgesDocFeatureImporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return iges::createRepresentation<VEXAIgesDocFeatureImporter>(document, representation);
}

VEXAIgesDocFeatureImporter::VEXAIgesDocFeatureImporter(IGES_DocumentTag* document)
    : VEXADocumentFeatureImporter(document)
{}

VEXAResult VEXAIgesDocFeatureImporter::DoImport(VEXAExportRepresentation* source)
{
    auto* features = dynamic_cast<VEXADocumentFeatureExporter*>(source);
    // Groups and axis systems are independent of each other; an early return in importGroups does
    // not keep importWCS from running.
    if (IGES_DocumentTag* document = iges::documentOf(*this); document && features) {
        importGroups(*features, *document);
        importWCS(*features, *document);
    }
    return VEXAResult::Success;
}

void VEXAIgesDocFeatureImporter::importGroups(VEXADocumentFeatureExporter& source, IGES_DocumentTag& document)
{
    int count = 0;
    if (source.GetNumberOfAssociativeGroups(count).IsFailure() || count < 1)
        return;
    GroupImporter importer(source, document);
    for (int index = 0; index < count; ++index) {
        VEXAIdentifier group;
        if (source.GetAssociativeGroupAt(index, group).IsFailure())
            break;
        // Null stands for an invalid identifier, a cut or a group without usable members, and none
        // of these reaches groups_.
        if (VEXAIGESGroupHandle made = group.IsValid() ? importer.importGroup(group) : nullptr)
            groups_.push_back(std::move(made));
    }
}

void VEXAIgesDocFeatureImporter::importWCS(VEXADocumentFeatureExporter& source, IGES_DocumentTag& document)
{
    VEXAAttributeExporter* attributes = nullptr;
    (void)source.GetAttributeExporter(attributes);
    const VEXAConverter* converter = source.GetTranslationContext();
    // The converter's factor comes first; without a converter the factor is worked out from the
    // units of the two documents.
    const double unitFactor =
        converter ? converter->GetScaleFactor()
                  : Gk_ImportContext(&document, source.GetDocument()).unitMorph().scaleFactor();
    // Stays 0 if the query sets nothing, and the loop is then skipped.
    int count = 0;
    (void)source.GetNumberOfReferenceAxisSystems(count);
    for (int index = 0; index < count; ++index) {
        VEXAIdentifier system;
        (void)source.GetReferenceAxisSystemAt(index, system);
        const auto placement =
            iges::placementOf(source, &VEXADocumentFeatureExporter::GetReferenceAxisSystemData, system);
        if (!placement)
            continue;
        // The number follows the position in the source, so a skipped system leaves a gap: if the
        // second of three has no placement, the views are numbered 1 and 3.
        const iges_view_entity_410Handle view = makeView(index + 1, placement->GetMorph(), unitFactor);
        if (attributes)
            copyLabelAndColor(view, system, *attributes);
        (void)document.AppendWCS(view);
    }
}

VEXAResult VEXAIgesDocFeatureImporter::DoPostImport()
{
    IGES_DocumentTag* document = iges::documentOf(*this);
    if (!document)
        return VEXAResult::Failure;
    // groups_ is not emptied here, so a second call would append the same groups again.
    for (const auto& group : groups_)
        document->AppendGroup(group);
    GetSummary().AddItem("Groups", static_cast<int>(groups_.size()));
    // Taken from the document, so it counts the systems the document holds, including those not
    // added by this importer.
    GetSummary().AddItem("Working Coordinate Systems", document->GetWCSCount());
    return VEXAResult::Success;
}
