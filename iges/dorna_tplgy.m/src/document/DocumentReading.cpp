// From a file to the contents of a reader document.

#include "Sorter.h"
#include "entities/VEXAIGESFuncCallBacks.h"
#include "entities/iges_subfiginst_408.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "file/iges_api.h"
#include "file/iges_units.h"
#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/ScopeExit.h"
#include "topology/IGES_BodyTag.h"

#include <cerrno>

namespace {

constexpr double kMillimetresPerMetre = 1000.0;

// The value is millimetres to one file unit, for example 25.4 for a file in inches.
double millimetresPerUnit(const VEXAIgesHeaderInfo& record)
{
    return get_ScaleFactor_From_IGESUnit(iges::effectiveUnitsFlag(record));
}

void fireReadSummary(const VEXADynamicArray<IGES_BodyTagHandle>& bodies,
                     const VEXADynamicArray<IGES_AssemblyDefinitionHandle>& assemblies)
{
    std::vector<const void*> items;
    for (const auto& body : bodies)
        items.push_back(body.get());
    for (const auto& assembly : assemblies)
        items.push_back(assembly.get());
    VEXAConversionSummaryEvent::Fire(static_cast<int>(items.size()), -1,
                                     items.empty() ? nullptr : items.data(), true);
}

} // namespace

// Loads the document unless it already has geometry, in which case it succeeds without reading
// again. A pending reset request is served first, as it may empty the document and so bring on a
// new read.
VEXAResult IGES_DocumentTag::preProcess()
{
    resetIfAsked();
    if (hasGeometry())
        return VEXAResult::Success;

    VEXAResult result;
    try {
        result = Load();
    } catch (const VEXAUnrecoverableError&) {
        // Contents are dropped here too, but the exception goes on to the caller instead of
        // becoming a result.
        dropContents();
        throw;
    } catch (const std::exception& error) {
        // Half a file would pass for a loaded one at the next call.
        dropContents();
        // The result is the same for other failures, so errno is what tells the caller that memory
        // ran out.
        if (dynamic_cast<const std::bad_alloc*>(&error))
            errno = ENOMEM;
        return VEXAResult::NotAvailable;
    }
    // Reached whenever Load() returns, also with a result that is no success.
    fireReadSummary(getSolids(), assemblies_);
    return result;
}

bool IGES_DocumentTag::hasGeometry() const
{
    return !bodies_.empty() || !assemblies_.empty() || !freeSurfaces_.empty();
}

void IGES_DocumentTag::resetIfAsked()
{
    VEXAExportRepresentation* exporter = GetExportRep(VEXARepType::BRep);
    VEXAOption* asked = exporter ? exporter->GetOptions().GetOption("PropertiesImporterLoaded") : nullptr;
    // Views are tested apart because hasGeometry() does not count them. When there is nothing to
    // drop, the request stays set.
    if (!VEXAOptionUtils::GetBoolValue(asked) || (!hasGeometry() && views_.empty()))
        return;
    dropContents();
    // The request counts once. Left set, it would throw away the contents again at the next call.
    asked->SetValue(false);
}

void IGES_DocumentTag::dropContents()
{
    sorter_.reset();
    bodies_.clear();
    assemblies_.clear();
    groups_.clear();
    freeSurfaces_.clear();
    views_.clear();
    forgetReadAssemblies();
}

VEXAResult IGES_DocumentTag::Load()
{
    if (!GetFileHandle())
        return VEXAResult::NotAvailable;

    FILE* stream = nullptr;
    VEXAFilePath path;
    (void)GetFileHandle()->GetFilePointer(stream);
    (void)GetFileHandle()->GetFilePath(path);
    const VEXAResult result = stream ? FillDocument(stream) : FillDocument(path);
    // A file that reads well but yields no bodies, assemblies or free surfaces, for example one
    // with nothing but views, gives Empty. A failure is passed on unchanged.
    return result.IsSuccess() && !hasGeometry() ? VEXAResult::Empty : result;
}

VEXAResult IGES_DocumentTag::FillDocument(const VEXAFilePath& path)
{
    beginRead();
    VEXADynamicArray<iges_entityHandle> roots;
    // Bytes kept by readHeaderRecord() are handed over if they belong to this path, otherwise the
    // reader gets an empty LoadedFile.
    if (!keepHeader(api_iges_read(path, roots, header_.get(), takeLoadedFile(path, nullptr))))
        return VEXAResult::Failure;
    (void)UpdateUnitFrom(header_.get());
    return takeRoots(roots);
}

VEXAResult IGES_DocumentTag::FillDocument(FILE* stream)
{
    beginRead();
    VEXADynamicArray<iges_entityHandle> roots;
    if (!keepHeader(api_iges_read(stream, roots, header_.get(), takeLoadedFile({}, stream))))
        return VEXAResult::Failure;
    // With no roots the document's unit stays as it was and takeRoots() returns Empty.
    if (!roots.empty())
        (void)UpdateUnitFrom(header_.get());
    return takeRoots(roots);
}

void IGES_DocumentTag::beginRead()
{
    // This status belongs to the class and not to this document.
    IGES_Def::current_status = IGES_Def::Reading;
    forgetReadAssemblies();
    sorter_.reset();
    groups_.clear();
    freeSurfaces_.clear();
    views_.clear();
    // A record from an earlier header read is kept and filled again, since both reads need one to
    // write into.
    if (!header_)
        header_ = std::make_unique<VEXAIgesHeaderInfo>();
}

VEXAResult IGES_DocumentTag::takeRoots(const VEXADynamicArray<iges_entityHandle>& roots)
{
    if (roots.empty())
        return VEXAResult::Empty;
    (void)FillEntitiesFrom(roots);
    // Replaces the former list, which is why beginRead() does not clear it.
    assemblies_ = IGES_AssemblyDefinition::prepareRootAssembliesAfterIgesRead();
    return VEXAResult::Success;
}

VEXAResult IGES_DocumentTag::UpdateUnitFrom(const VEXAIgesHeaderInfo* record)
{
    if (!record)
        return VEXAResult::InvalidIdentifier;

    const Gk_Unit fileUnit(record->GetUnitString() ? record->GetUnitString() : "",
                           millimetresPerUnit(*record));
    // A unit that the toolkit does not know leaves the document's unit unchanged.
    if (VEXAUnit unit{}; GetVEXAUnitFromGkUnit(fileUnit, unit).IsSuccess())
        (void)SetUnit(unit);
    if (VEXAIGESFuncCallBacks::unitCallBack)
        VEXAIGESFuncCallBacks::unitCallBack(millimetresPerUnit(header_ ? *header_ : *record) /
                                            kMillimetresPerMetre);
    return VEXAResult::Success;
}

IGES_DocumentTag::Sorter& IGES_DocumentTag::sorter()
{
    // Made on first use, so the methods below also work outside a read.
    if (!sorter_)
        sorter_ = std::make_unique<Sorter>(*this);
    return *sorter_;
}

VEXAResult IGES_DocumentTag::FillEntitiesFrom(const VEXADynamicArray<iges_entityHandle>& roots)
{
    // The sorter lasts for one read and goes even when an exception leaves the loop.
    const vexa::ScopeExit done([this] { sorter_.reset(); });
    for (const auto& root : roots) {
        // A root that fails is reported by its directory entry line, and the loop goes on with the
        // next one.
        if (root && !vexa::attempt([&] { sorter().takeRoot(root); }))
            iges::reportLostGeometry(root->DE_line());
    }
    return VEXAResult::Success;
}

bool IGES_DocumentTag::PopulateAssemblyInfoFromSubfigInst(const iges_subfiginst_408Handle& instance)
{
    const auto tag = vexa::make<IGES_AssemblyTag>(instance, nullptr);
    const IGES_AssemblyDefinitionHandle definition = tag->getDefinition();
    // The tag has no definition when, for example, its subfigure is empty or its matrix is
    // singular. Nothing has been added to the map by then.
    if (!definition)
        return false;

    // All entries of _aMap share one root, so the first will do. The first instance creates it,
    // and later ones are added below the same root.
    const auto commonRoot = _aMap.empty() ? vexa::make<IGES_AssemblyDefinition>() : _aMap.begin()->second;
    commonRoot->addSubReferences(tag);
    // A second instance of the same subfigure writes the same root under the same key, so the map
    // does not grow.
    _aMap[definition->getSubFigDef()] = commonRoot;
    return true;
}

VEXAIGESGroupHandle IGES_DocumentTag::CreateGroupFromAssociativity(const iges_associate_402Handle& group)
{
    return group ? sorter().takeAsGroup(group) : nullptr;
}

bool IGES_DocumentTag::CreatePartsFromAssociativity(const iges_associate_402Handle& group)
{
    if (group)
        sorter().takeAsParts(group);
    return true;
}

// The body is written just when one is found, otherwise the caller's handle is left as it was.
bool IGES_DocumentTag::IsEntityAlreadyAdded(const iges_entityHandle& entity, IGES_BodyTagHandle& body)
{
    const IGES_BodyTagHandle found = sorter().findBody(entity);
    if (found)
        body = found;
    return found.IsValid();
}
