// The life of a document, its representations and its settings.

#include "document/IGES_DocumentTag.h"

#include "Sorter.h"
#include "document/IGES_DocTraits.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_subfigdef_308.h"
#include "entities/iges_view_entity_410.h"
#include "file/IGES_Def.h"
#include "file/iges_api.h"
#include "toolkit/base/VEXAOptionName.h"
#include "toolkit/base/VEXAQ7System.h"
#include "toolkit/document/VEXADefaultHeaderExporter.h"
#include "topology/IGES_BodyTag.h"

#include <atomic>

// These maps are static and so shared by all documents. The destructor of any document empties the
// first two, but _instMap lasts until the last writer goes or cleanAssemblyMaps is called.
VEXAHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> IGES_DocumentTag::_aMap;
VEXAHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> IGES_DocumentTag::_assemMap;
VEXAHashMap<IGES_BodyTagHandle, iges_subfigdef_308Handle> IGES_DocumentTag::_instMap;

namespace {

constexpr const char* kLibrary = "VEXAIges";
constexpr const char* kAddTopNode = "AddTopNodeForFreeParts";

// Counts the writer documents alive, so that the last one to go can clear what they share.
std::atomic<int> livingWriters = 0;

struct Factory {
    VEXARepType type;
    const char* library;
    const char* name;
};

constexpr Factory kExporters[] = {
    {VEXARepType::BRep, kLibrary, "VEXACreateIgesBrepExporter"},
    {VEXARepType::Assembly, kLibrary, "VEXACreateIgesAssemblyExporter"},
    {VEXARepType::Header, VEXADefaultHeaderExporter::Library, VEXADefaultHeaderExporter::FactoryName},
    {VEXARepType::DocumentFeature, kLibrary, "VEXACreateIgesDocumentFeatureExporter"},
};

// Header has no row here, so load answers Unsupported for it on import.
constexpr Factory kImporters[] = {
    {VEXARepType::BRep, kLibrary, "VEXACreateIgesBRepImporter"},
    {VEXARepType::Assembly, kLibrary, "VEXACreateIgesAssemblyImporter"},
    {VEXARepType::DocumentFeature, kLibrary, "VEXACreateIgesDocFeatureImporter"},
};

template <class Representation>
VEXAResult load(std::span<const Factory> factories, const VEXARepType& type, VEXADocument* document,
                VEXAHandle<Representation>& representation)
{
    // Cleared first so that an unsupported type cannot leave an old handle with the caller.
    representation = nullptr;
    const auto factory = std::ranges::find(factories, type, &Factory::type);
    if (factory == factories.end())
        return VEXAResult::Unsupported;

    VEXARepresentationHandle made;
    // The result is that of LoadRepresentation alone. If the object made is of another kind, the
    // cast below yields null, so callers have to look at the handle too.
    const VEXAResult result =
        VEXARepresentation::LoadRepresentation(factory->library, factory->name, document, made);
    representation = vexa::handle_cast<Representation>(made);
    return result;
}

// False as well when the option cannot be found.
bool isUserOptionOn(const VEXADocument& document, const char* name)
{
    VEXAOption* option = nullptr;
    return document.GetUserOption(name, option).IsSuccess() && VEXAOptionUtils::GetBoolValue(option);
}

// The options kept in IGES_OptionDoc are null until they are registered; setting one before that
// does nothing.
void setOption(VEXAOption* option, const VEXAValue& value)
{
    if (option)
        option->SetValue(value);
}

// A document is either a reader or a writer, never both, when it is made here.
int createDocument(VEXADocument*& document, bool reader)
{
    return vexa::makeForHost<IGES_DocumentTag>(document, reader, !reader) ? VEXAResult::Success
                                                                          : VEXAResult::NotAvailable;
}

} // namespace

int VEXAIgesCreateReaderDocument(VEXADocument*& document)
{
    return createDocument(document, true);
}

int VEXAIgesCreateWriterDocument(VEXADocument*& document)
{
    return createDocument(document, false);
}

IGES_DocumentTag::IGES_DocumentTag(bool reader, bool writer) : reader_(reader), writer_(writer)
{
    if (writer_)
        ++livingWriters;
}

// The maps are emptied only after the representations are released. The decrement and the test
// form one atomic step, so just one of several writers ending together sees zero.
IGES_DocumentTag::~IGES_DocumentTag()
{
    ReleaseRepresentations();
    forgetReadAssemblies();
    // Readers and the documents of parts come and go while one file is being put together.
    if (writer_ && --livingWriters == 0) {
        _instMap.clear();
        // The header is shared by the writers too, so it is put back to its defaults before
        // another file is begun.
        iges::writeHeader() = VEXAIgesHeaderInfo();
    }
}

void IGES_DocumentTag::forgetReadAssemblies()
{
    _aMap.clear();
    _assemMap.clear();
}

// Unlike the destructor, this calls release on each definition in _assemMap before letting go of
// it, and it clears _instMap even while writers are alive.
void IGES_DocumentTag::cleanAssemblyMaps()
{
    for (const auto& [subfigure, definition] : _assemMap) {
        if (definition)
            definition->release();
    }
    forgetReadAssemblies();
    _instMap.clear();
}

VEXAResult IGES_DocumentTag::GetType(VEXAString& type) const
{
    type = "IGES";
    return VEXAResult::Success;
}

VEXAString IGES_DocumentTag::GetXType() const
{
    return IGES_DocTraits::componentName();
}

// The inspector mode is stored inverted: true turns OptimizeMemoryUsage off, while false or a
// value that is not set turns it on. Names that match neither branch are ignored and still give
// Success.
VEXAResult IGES_DocumentTag::SetInternalOption(const VEXAString& name, const VEXAValue& value)
{
    if (name == kAddTopNode)
        setOption(IGES_OptionDoc::AddTopNodeForFreeParts, value);
    else if (vexa::equalsIgnoringCase(name, VEXAOptionName::TopologicalEntityInspectorMode) &&
             VEXAQ7System::IsActivated())
        setOption(IGES_OptionDoc::OptimizeMemoryUsage, !value.ValueOr(false));
    return VEXAResult::Success;
}

// If the header gives no answer, the kind stays Unknown, and the export types are then chosen from
// the contents.
VEXADocumentKind IGES_DocumentTag::kindInHeader()
{
    auto kind = VEXADocumentKind::Unknown;
    (void)VEXADocumentUtils::GetTypeFromHeaderInfo(this, kind);
    return kind;
}

// For a part under Q7 the shared option is switched off before it is tested below, and it stays
// off after the call. A user option of the same name can still add Assembly.
VEXAResult IGES_DocumentTag::GetSupportedExportRepTypes(VEXARepTypes& types)
{
    (void)GetPreferredExportRepTypes(types);
    if (VEXAQ7System::IsActivated() && kindInHeader() == VEXADocumentKind::Part)
        setOption(IGES_OptionDoc::AddTopNodeForFreeParts, false);
    if (isUserOptionOn(*this, kAddTopNode) ||
        VEXAOptionUtils::GetBoolValue(IGES_OptionDoc::AddTopNodeForFreeParts))
        types.Add(VEXARepType::Assembly);
    types.Add(VEXARepType::DocumentFeature);
    types.Add(VEXARepType::Header);
    return VEXAResult::Success;
}

// The kind in the header decides first. A part gives BRep, and Assembly as well if groups are
// translated as assemblies; PartAndAssembly gives both.
VEXAResult IGES_DocumentTag::GetPreferredExportRepTypes(VEXARepTypes& types)
{
    const VEXADocumentKind kind = kindInHeader();
    if (kind == VEXADocumentKind::Part || kind == VEXADocumentKind::PartAndAssembly)
        types.Add(VEXARepType::BRep);
    if (kind == VEXADocumentKind::Assembly || kind == VEXADocumentKind::PartAndAssembly ||
        (kind == VEXADocumentKind::Part && isUserOptionOn(*this, VEXAOptionName::TranslateGroupAsAssemblies)))
        types.Add(VEXARepType::Assembly);

    // This looks at the caller's list, so types already in it suppress the fallback. Bodies alone
    // give BRep and assemblies alone give Assembly; a document with both, or with neither, gets
    // both types.
    if (types.IsEmpty()) {
        if (!bodies_.empty() || assemblies_.empty())
            types.Add(VEXARepType::BRep);
        if (!assemblies_.empty() || bodies_.empty())
            types.Add(VEXARepType::Assembly);
    }
    return VEXAResult::Success;
}

// The types are added in the fixed order of this list, whatever the order in available. Failure
// means that none of the four was available.
VEXAResult IGES_DocumentTag::GetSupportedImportRepTypes(const VEXARepTypes& available, VEXARepTypes& types)
{
    VEXAResult result = VEXAResult::Failure;
    for (const auto& type :
         {VEXARepType::BRep, VEXARepType::DocumentFeature, VEXARepType::Assembly, VEXARepType::Header}) {
        if (available.Contains(type)) {
            types.Add(type);
            result = VEXAResult::Success;
        }
    }
    return result;
}

VEXAResult IGES_DocumentTag::GetMorvaneExportRep(const VEXARepType& type,
                                                 VEXAHandle<VEXAExportRepresentation>& exporter)
{
    return load(kExporters, type, this, exporter);
}

VEXAResult IGES_DocumentTag::GetMorvaneImportRep(const VEXARepType& type,
                                                 VEXAHandle<VEXAImportRepresentation>& importer)
{
    return load(kImporters, type, this, importer);
}

IGES_BodyTag* IGES_DocumentTag::GetSolidAt(int index) const
{
    return vexa::pointerAt(getSolids(), index);
}

// With three views the valid indices are 0 to 2. On failure the caller's pointer is left
// untouched, and on success it is borrowed from views_.
VEXAResult IGES_DocumentTag::GetIthWCS(int index, iges_view_entity_410*& view) const
{
    if (index < 0 || index >= GetWCSCount())
        return VEXAResult::Failure;
    view = views_[index].get();
    return VEXAResult::Success;
}

// While writing, each call on a document that is not a reader prepares the root assemblies again
// before the list is copied out.
VEXADynamicArray<IGES_AssemblyDefinitionHandle> IGES_DocumentTag::GetAssemblies() const
{
    if (IGES_Def::status() == IGES_Def::Writing && !reader_)
        IGES_AssemblyDefinition::prepareRootAssembliesForIgesWrite(assemblies_);
    return assemblies_;
}
