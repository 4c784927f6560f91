#include "representation/VEXAIgesBRepImporter.h"

#include "ImportSupport.h"
#include "PrivateInterfaces/Representations.h"
#include "PrivateInterfaces/SolidVerdict.h"
#include "PrivateInterfaces/SurfaceWriting.h"
#include "PrivateInterfaces/TagConversion.h"
#include "VEXAIgesAcornCreator.h"
#include "VEXAIgesBRepCreator.h"
#include "VEXAIgesSheetCreator.h"
#include "VEXAIgesWireCreator.h"
#include "document/HostOptions.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "file/iges_options.h"
#include "representation/VEXAIgesAttribImporter.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/brep/Gk_ImportContext.h"
#include "toolkit/brep/Gk_ImportMachine.h"
#include "toolkit/document/VEXAEndTranslateEntityEvent.h"

namespace {

using iges::BRepSource;
namespace step = vexa::step;

Gk_ImportMachine machineFor(const Gk_ImportContext* context)
{
    return {VEXADocumentUtils::GetXType(context ? context->targetDocument() : nullptr),
            VEXADocumentUtils::GetXType(context ? context->sourceDocument() : nullptr)};
}

/// Says what building the topology of the body's first solid would say. The tags would be dropped
/// unread, so where the entities tell the verdict, they are not built.
void judge(IGES_BodyTag& body)
{
    const VEXADynamicArray<iges_entityHandle> solids = body.getElements();
    const auto* first = solids.empty() ? nullptr : iges::entityAs<iges_msbo_186>(solids.front());
    switch (first ? iges::verdictWithoutTopology(*first) : iges::SolidVerdict::Unknown) {
    case iges::SolidVerdict::Sound: return;
    case iges::SolidVerdict::Unsound: IGES_BodyTag::warnOfUnstitching(body.solidNumber()); return;
    case iges::SolidVerdict::Unknown: (void)body.Preprocess(); return;
    }
}

/// From here on, tags leave their entities' data alone and move the entities along with themselves.
BRepSource beginWriting(VEXABRepExporter& source, iges::WrittenNets* nets)
{
    IGES_Def::current_status = IGES_Def::Writing;
    return BRepSource(source, nets);
}

VEXAIdentifier identify(const IGES_BodyTagHandle& body, VEXARepresentation* owner)
{
    return {body.get(), VEXABRepExporter::VEXABRepTypeBody, owner, "IGES_BodyTag"};
}

VEXAIdentifiers edgesOfWires(VEXABRepExporter& source, const VEXAIdentifier& body)
{
    VEXAIdentifiers edges;
    const auto addWire = [&](const VEXAIdentifier& wire) {
        // An edge that the source fails to give stays in the list, to be reported in its turn.
        const int count = vexa::countChildren(source, wire, step::edgesOfWire);
        for (int index = 0; index < count; ++index)
            edges.push_back(vexa::childAt(source, wire, step::edgesOfWire, index));
    };
    if (!vexa::forEachChild(source, body, step::wiresOfBody, addWire))
        iges::reportLostGeometryLine(0, iges::kEdgeFailed);
    return edges;
}

IGES_BodyTagHandle makeWireBody(VEXABRepExporter& source, const Gk_ImportContext& context,
                                const VEXAIdentifier& body, const VEXAIdentifiers& edges)
{
    const BRepSource brep = beginWriting(source, nullptr);
    VEXAIgesWireCreator creator(brep, context);
    creator.createWireBody(edges);
    brep.copyAttributes(*creator.getBody(), body);
    return creator.getBody();
}

IGES_BodyTagHandle makeFaceBody(VEXABRepExporter& source, iges::WrittenNets* nets, const VEXAIdentifier& body,
                                bool (VEXAIgesSheetCreator::*create)(const VEXAIdentifier&),
                                const VEXAPropertyOverride& overriding)
{
    const BRepSource brep = beginWriting(source, nets);
    VEXAIgesSheetCreator creator(brep);
    (creator.*create)(body);
    for (const auto& face : creator.getBody()->getElements())
        brep.copyAttributes(face, body, &overriding);
    return creator.getBody();
}

} // namespace

int VEXACreateIgesBRepImporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return iges::createRepresentation<VEXAIgesBRepImporter>(document, representation);
}

VEXAIgesBRepImporter::VEXAIgesBRepImporter(IGES_DocumentTag* document) : VEXADefaultBRepImporter(document) {}

VEXAIgesBRepImporter::~VEXAIgesBRepImporter() = default;

VEXAResult VEXAIgesBRepImporter::ProcessUserOptions()
{
    return transferExportOptions(this);
}

VEXAResult VEXAIgesBRepImporter::SetExporterOptions(VEXAExportRepresentation* source)
{
    return setTargetPreprocessOptions(source);
}

VEXAResult VEXAIgesBRepImporter::DoImport(VEXAExportRepresentation* source)
{
    if (!source)
        return VEXAResult::NotAvailable;
    if (const IGES_DocumentTag* document = iges::documentOf(*this))
        document->SetUnitString();
    return ImportBodies(dynamic_cast<VEXABRepExporter*>(source), nullptr);
}

VEXAResult VEXAIgesBRepImporter::DoPostImport()
{
    if (!GetDocument())
        return VEXAResult::Failure;
    GetSummary().AddItem("Solid Bodies", iges_options::iw_cmsbo);
    GetSummary().AddItem("Sheet Bodies", iges_options::iw_cface);
    GetSummary().AddItem("Wire Bodies", iges_options::iw_ccurve);
    GetSummary().AddItem("Acorn Bodies", iges_options::iw_cpt);
    return VEXAResult::Success;
}

bool VEXAIgesBRepImporter::AddBody(IGES_BodyTag* body)
{
    IGES_DocumentTag* document = iges::documentOf(*this);
    return document && document->AddBody(body);
}

VEXAResult VEXAIgesBRepImporter::ImportBodies(VEXABRepExporter* source, const Gk_ImportContext* context)
{
    if (!source || source->GetType() != VEXARepType::BRep ||
        !(context || (GetDocument() && source->GetDocument())))
        return VEXAResult::Failure;
    const Gk_ImportContext own(GetDocument(), source->GetDocument());
    // Once the bodies are made, the entities need no other holder: one that moves them then need not copy.
    nets_ = std::make_unique<iges::WrittenNets>();
    roads_ = roadsFor(context ? context : &own);
    const vexa::ScopeExit forget([this] {
        nets_.reset();
        roads_ = {};
    });

    int count = 0;
    VEXAResult result = source->GetNumberOfBodies(count);
    iges::Stage stage("Body", count, 1.0, iges::Stage::HoldsStages);
    bool lostBody = false;
    for (int index = 0; index < count; ++index) {
        const int before = accountedFor_;
        VEXAIdentifier body;
        (void)source->GetBodyAt(index, body);
        result |= ImportBody(source, body, context ? context : &own);
        lostBody = lostBody || accountedFor_ == before;
        stage.passed(index + 1);
        // The host gets its turn, but the loop goes on whatever it answers.
        (void)VEXACallbackShared::IsAborted();
    }
    stage.finish();

    for (const auto& made : madeBodies_)
        AddBody(made.get());
    return result & (count == 0 ? VEXAResult::Empty : lostBody ? VEXAResult::Partial : VEXAResult::Success);
}

VEXAResult VEXAIgesBRepImporter::ImportBody(VEXABRepExporter* source, const VEXAIdentifier& body,
                                            const Gk_ImportContext* context)
{
    if (!source || !context || !body.IsValid())
        return VEXAResult::Failure;
    VEXAResult result = source->PreProcessBody(body);
    result |= ImportSolidBody(body, source, context);
    result |= ImportSheetBody(body, source, context);
    result |= ImportWireBody(body, source, context);
    result |= ImportAcornBody(body, source, context);
    result |= ImportOtherBody(body, source, context);
    result |= source->PostProcessBody(body);
    return result;
}

VEXAResult VEXAIgesBRepImporter::ImportSolidBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                 const Gk_ImportContext* context)
{
    if (!source)
        return VEXAResult::Failure;
    int lumps = 0;
    const VEXAResult counted = source->GetNumberOfLumpsFromBody(body, lumps);
    if (lumps <= 0)
        return VEXAResult::Success;
    if (counted.IsFailure())
        return counted;

    const Roads roads = roadsFor(context);
    if (roads.solids)
        return ImportSolidAsTopology(body, source, context);
    if (roads.solidsAsTrim)
        return ImportSolidAsTrim(body, source, context);
    if (roads.solidsAsWire)
        return ImportSolidAsWire(body, source, context);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBRepImporter::ImportSolidAsTopology(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                       const Gk_ImportContext* context)
{
    if (!source)
        return VEXAResult::Failure;
    const BRepSource brep = beginWriting(*source, nets_.get());
    VEXAIgesBRepCreator creator(brep);
    creator.createSolidBody(body);
    if (creator.isClosed()) {
        creator.getBody()->setSourceNumber(brep.numberOf(body));
        judge(*creator.getBody());
        keep(body, creator.getBody());
        return VEXAResult::Success;
    }

    IGES_BodyTag::warnOfUnstitching(brep.numberOf(body));
    if (IGES_OptionDoc::getImportFacesForWrite())
        return ImportSolidAsTrim(body, source, context);
    iges::reportLostGeometryLine(0, "Solid create failed");
    return VEXAResult::Failure;
}

VEXAResult VEXAIgesBRepImporter::ImportSolidAsTrim(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                   const Gk_ImportContext* context)
{
    if (!IGES_OptionDoc::getImportFacesForWrite())
        return VEXAResult::Success;
    if (!source || !context)
        return VEXAResult::Failure;
    keepAndAnnounce(
        body,
        makeFaceBody(*source, nets_.get(), body, &VEXAIgesSheetCreator::createSolidFaces, {.label = true}),
        source);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBRepImporter::ImportSolidAsWire(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                   const Gk_ImportContext* context)
{
    if (!source || !context)
        return VEXAResult::Failure;
    VEXAHashList<VEXAIdentifier> edges;
    VEXAHashList<VEXAIdentifier> vertices;
    int edgeCount = 0;
    int vertexCount = 0;
    (void)VEXABRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(source, body, edges, vertices, edgeCount,
                                                                vertexCount);
    if (!edges.empty())
        keepAndAnnounce(body, makeWireBody(*source, *context, body, edges.items()), source);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBRepImporter::ImportSheetBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                 const Gk_ImportContext* context)
{
    if (!source || vexa::countChildren(*source, body, step::shellsOfBody) <= 0 ||
        !IGES_OptionDoc::getImportFacesForWrite())
        return VEXAResult::Success;
    if (!context)
        return VEXAResult::Failure;
    keepAndAnnounce(
        body, makeFaceBody(*source, nets_.get(), body, &VEXAIgesSheetCreator::createSheetBody, {}), source);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBRepImporter::ImportWireBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                const Gk_ImportContext* context)
{
    if (!source || !context)
        return VEXAResult::Failure;
    if (vexa::countChildren(*source, body, step::wiresOfBody) <= 0 || !roadsFor(context).wires)
        return VEXAResult::Success;
    if (const VEXAIdentifiers edges = edgesOfWires(*source, body); !edges.empty()) {
        if (const IGES_BodyTagHandle made = makeWireBody(*source, *context, body, edges); !made->isEmpty())
            keepAndAnnounce(body, made, source);
    }
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBRepImporter::ImportAcornBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                                 const Gk_ImportContext* context)
{
    if (!source || !context)
        return VEXAResult::Failure;
    if (vexa::countChildren(*source, body, step::acornsOfBody) <= 0 || !machineFor(context).filterForPoint())
        return VEXAResult::Success;
    const BRepSource brep = beginWriting(*source, nullptr);
    VEXAIgesAcornCreator creator(brep);
    if (creator.createAcornBody(body).IsFailure())
        ++accountedFor_;
    keepAndAnnounce(body, creator.getBody(), source);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBRepImporter::ImportOtherBody(const VEXAIdentifier&, VEXABRepExporter*,
                                                 const Gk_ImportContext*)
{
    return VEXAResult::Success;
}

auto VEXAIgesBRepImporter::roadsFor(const Gk_ImportContext* context) const -> Roads
{
    if (context && context == roads_.context)
        return roads_;
    const Gk_ImportMachine machine = machineFor(context);
    return {.context = context,
            .solids = machine.filterForTplgy(),
            .solidsAsTrim = machine.adapterForTplgyToTrim(),
            .solidsAsWire = machine.adapterForTplgyToWire(),
            .wires = machine.filterForWire()};
}

void VEXAIgesBRepImporter::keep(const VEXAIdentifier& body, const IGES_BodyTagHandle& made)
{
    madeBodies_.push_back(made);
    if (made->isEmpty())
        return;
    ++accountedFor_;
    if (GetDocument())
        GetDocument()->GetRepLinker().AddLink({body, {identify(made, this)}});
}

void VEXAIgesBRepImporter::keepAndAnnounce(const VEXAIdentifier& body, const IGES_BodyTagHandle& made,
                                           VEXABRepExporter* source)
{
    keep(body, made);
    VEXCEventBus::Fire(
        VEXAEndTranslateEntityEvent(VEXAResult::Success, body, {identify(made, source)}, true));
}
