#pragma once

#include "document/IGES_AssemblyDefinition.h"
#include "document/VEXAIGESGroup.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_scan.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/VEXAFile.h"
#include "toolkit/document/VEXADocument.h"

#include <cstdint>
#include <memory>
#include <utility>

class IGES_SurfaceTag;
class VEXAAssemblyComponentTransform;
class iges_view_entity_410;
struct VEXARGBColor;
using IGES_SurfaceTagHandle = VEXAHandle<IGES_SurfaceTag>;
using iges_view_entity_410Handle = VEXAHandle<iges_view_entity_410>;

/// The callbacks that a host hands to IGES_DocumentTag::init.
struct VEREV_CallbackStr {
    verev_MesgCallback messageCallback = nullptr;
};

/// The file of a document that was given a stream rather than a path.
class VEXAIGES_API VEXAIgesFilePointerFile final : public VEXAFile {
public:
    explicit VEXAIgesFilePointerFile(FILE* stream) : VEXAFile(stream) {}
};

/// One IGES file, to be read or to be written.
///
/// A reader loads its file when the first exporter pre-processes, and then holds the bodies, free
/// surfaces, groups, views and assemblies, in the file's unit. A writer collects the same from the
/// importers, until DoPostProcess and DoSave. Settings and the assembly maps are process-wide, so a
/// process reads or writes one file at a time. Indices start at 0.
class VEXAIGES_API IGES_DocumentTag final : public VEXADocument {
public:
    IGES_DocumentTag(bool reader, bool writer);

    /// The last writer to die also resets the header of the files written (author, Start text...).
    ~IGES_DocumentTag() override;

    [[nodiscard]] bool isReader() const { return reader_; }
    [[nodiscard]] bool isWriter() const { return writer_; }

    /// "IGES".
    VEXAResult GetType(VEXAString& type) const override;
    [[nodiscard]] VEXAString GetXType() const override;
    [[nodiscard]] bool IsThreadSafe() const override { return true; }
    VEXAResult SetInternalOption(const VEXAString& name, const VEXAValue& value) override;

    // Representations

    /// The preferred types, then "Assembly" (perhaps again) when free parts get a top node, then
    /// "DocumentFeature" and "Header".
    VEXAResult GetSupportedExportRepTypes(VEXARepTypes& types) override;

    /// By the header's document type when that tells, else by the contents.
    VEXAResult GetPreferredExportRepTypes(VEXARepTypes& types) override;

    /// "Header" is accepted, although there is no importer for it.
    VEXAResult GetSupportedImportRepTypes(const VEXARepTypes& available, VEXARepTypes& types) override;

    VEXAResult GetMorvaneExportRep(const VEXARepType& type,
                                   VEXAHandle<VEXAExportRepresentation>& exporter) override;
    VEXAResult GetMorvaneImportRep(const VEXARepType& type,
                                   VEXAHandle<VEXAImportRepresentation>& importer) override;

    // Units

    /// Refuses a unit that has no name in IGES, but for VEXAUnit::Unitless.
    VEXAResult SetUnit(const VEXAUnit& unit) override;

    /// The unit of the write option "WriteUnit"; millimetres without it.
    VEXAResult GetDefaultUnit(VEXAUnit& unit) const override;
    [[nodiscard]] Gk_Unit getDefaultUnit() const;

    /// Makes the document's unit the one named in the files written.
    void SetUnitString() const;

    // The header

    /// Reads the Global section, once, and no entity; takes the unit and fills the file header.
    /// CannotOpenFile, or Failure for a file that is not readable IGES; NotAvailable without a file.
    VEXAResult DoLoadHeader() override;

    /// Copies a record into the toolkit's file header.
    VEXAResult UpdateFileHeaderInfo(const VEXAIgesHeaderInfo* record);

    /// Null until the header or the file has been loaded.
    [[nodiscard]] VEXAIgesHeaderInfo* getFileHeader() const { return header_.get(); }

    /// The header of any file; null when it cannot be read.
    [[nodiscard]] static std::unique_ptr<VEXAIgesHeaderInfo> getFileHeader(const char* path);

    /// The name of a version flag (Global parameter 23); "5.3" for an unknown one.
    [[nodiscard]] static const char* getIgesVersionForValue(int flag);

    /// Prints a file's table of entity types to `log`, through the message manager.
    static void scanfile(const char* path, FILE* log);

    /// Sets these texts in the header of the files written.
    int setheader(const char* author, const char* organisation, const char* productId,
                  const char* receivingSystem);

    // Contents. An index out of range gives null.

    [[nodiscard]] int GetNumberOfSolids() const { return static_cast<int>(bodies_.size()); }
    [[nodiscard]] IGES_BodyTag* GetSolidAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_BodyTagHandle>& getSolids() const { return bodies_.items(); }
    [[nodiscard]] static VEXADynamicArray<IGES_BodyTagHandle> extractSolids(const IGES_BodyTagHandle& body)
    {
        return {body};
    }

    [[nodiscard]] int GetNumberOfFreeSurfaces() const { return static_cast<int>(freeSurfaces_.size()); }
    [[nodiscard]] IGES_SurfaceTagHandle GetFreeSurfaceAt(int index) const
    {
        return vexa::itemAt(freeSurfaces_, index);
    }

    [[nodiscard]] int GetNumberOfGroups() const { return static_cast<int>(groups_.size()); }
    [[nodiscard]] VEXAIGESGroupHandle GetGroupAt(int index) const { return vexa::itemAt(groups_, index); }
    [[nodiscard]] VEXADynamicArray<VEXAIGESGroupHandle>& GetGroups() { return groups_; }

    /// Working coordinate systems are views 410. An index out of range fails and leaves `view` alone.
    [[nodiscard]] int GetWCSCount() const { return static_cast<int>(views_.size()); }
    VEXAResult GetIthWCS(int index, iges_view_entity_410*& view) const;

    /// The root definitions. In a writer, while a file is being written, each first gets an instance if
    /// it has none.
    [[nodiscard]] VEXADynamicArray<IGES_AssemblyDefinitionHandle> GetAssemblies() const;
    [[nodiscard]] IGES_AssemblyDefinitionHandle GetRootAssembly() const
    {
        return vexa::itemAt(assemblies_, 0);
    }

    // Reading. Results: Empty for a file that was read and gave no body, assembly or free surface;
    // Failure for one that is missing, unreadable or whose read was cancelled.

    /// Does nothing: the file is loaded by preProcess.
    VEXAResult DoLoad() override { return VEXAResult::Success; }

    /// Loads the file unless the document has contents, and fires the conversion summary. The B-rep
    /// exporter's option "PropertiesImporterLoaded" makes it start afresh. NotAvailable, and an empty
    /// document, when an exception ends the load; only a VEXAUnrecoverableError passes.
    VEXAResult preProcess();

    /// Reads the document's file; NotAvailable without one.
    VEXAResult Load();
    VEXAResult FillDocument(const VEXAFilePath& path);
    VEXAResult FillDocument(FILE* stream);

    /// Takes the file's unit, and tells the host's unit callback.
    VEXAResult UpdateUnitFrom(const VEXAIgesHeaderInfo* record);

    /// Sorts top entities into the contents. One that fails is reported and left out.
    VEXAResult FillEntitiesFrom(const VEXADynamicArray<iges_entityHandle>& roots);

    /// Puts a top-level instance under the common root; false when it places nothing.
    bool PopulateAssemblyInfoFromSubfigInst(const iges_subfiginst_408Handle& instance);

    /// Adds a 402's members to the document, and gives the group of those that are not instances;
    /// null when there are none.
    VEXAIGESGroupHandle CreateGroupFromAssociativity(const iges_associate_402Handle& group);

    /// Adds a 402's members to the document as loose bodies and instances. Always true.
    bool CreatePartsFromAssociativity(const iges_associate_402Handle& group);

    /// Finds the body that was made from this entity.
    bool IsEntityAlreadyAdded(const iges_entityHandle& entity, IGES_BodyTagHandle& body);

    // Splitting of surfaces, for other libraries of the toolkit. When the surface falls into pieces, a
    // body that lists it once for each is added and the answer is true. An invalid 118 or 122 gives
    // true too.

    /// Stores and returns the answer of the split that fits. Another surface returns `split` as it is,
    /// and anything else true.
    bool preprocessFreeSurfaces(const iges_entityHandle& entity, bool& split);
    bool splitRuledWithCompstCrvs(const iges_entityHandle& entity);
    bool splitSweepsWithCompstCrvs(const iges_entityHandle& entity);
    bool splitSpunWithIntxtingAxisDirectrix(const iges_entityHandle& entity);

    // Writing

    /// Adds a body once; false for a null or empty one.
    bool appendSolid(const IGES_BodyTagHandle& body);
    bool appendAssembly(const IGES_AssemblyDefinitionHandle& definition);

    /// The same for an IGES_BodyTag and an IGES_AssemblyDefinition as native pointers.
    bool AddBody(void* body);
    bool AddAssembly(void* definition);

    void AddGroup(const VEXAIGESGroupHandle& group) { groups_.push_back(group); }

    /// False for a null group.
    bool AppendGroup(const VEXAIGESGroupHandle& group);
    VEXAResult AppendWCS(const iges_view_entity_410Handle& view);

    /// Places the bodies and the assemblies of `component` in this document's root assembly, which is
    /// made when there is none. `unitFactor` scales the translation. A component is defined once,
    /// however often it is placed, and may die afterwards. The colour is not used.
    VEXAResult AddAssemblyComponent(IGES_DocumentTag* component,
                                    const VEXAAssemblyComponentTransform& transform,
                                    const VEXARGBColor* colour, const VEXAString& instanceName,
                                    const VEXAString& definitionName, double unitFactor);

    /// An assembly, not added to the document, of parts (each a list of bodies) and sub-assemblies,
    /// each under the morph of the same index, and all under `placement`.
    [[nodiscard]] IGES_AssemblyDefinitionHandle
    createAssembly(const VEXAMorph3D& placement, const VEXADynamicArray<VEXAMorph3D>& partMorphs,
                   const VEXADynamicArray<VEXADynamicArray<IGES_BodyTagHandle>>& partBodies,
                   const VEXADynamicArray<VEXAMorph3D>& assemblyMorphs,
                   const VEXADynamicArray<IGES_AssemblyDefinitionHandle>& subAssemblies);

    /// A new empty body, not added to the document. The raw one has no reference yet, and is null when
    /// memory runs out.
    [[nodiscard]] IGES_BodyTagHandle createSolid();
    [[nodiscard]] IGES_BodyTag* createCocoon();

    /// In a writer, scales the bodies from the input document's unit into this one's; so call it once.
    VEXAResult DoPostProcess() override;

    /// Scales the bodies from the document's unit into `target`, by the user scale too, and makes
    /// `target` the unit of the document and of the files written. Nothing happens for the same unit.
    void applyUnit(const Gk_Unit& target);

    /// Empty when there was nothing to write; CannotWriteFile for every failure.
    VEXAResult DoSave() override;
    VEXAResult save();

    // Settings: see the IGES_OptionDoc members of the same names

    /// Builds the message table, once in a process, with the host's callback.
    static bool init(const VEREV_CallbackStr& callbacks);
    static int mask_Entities(int count, const int* types);
    static int mask_By_DE(int count, const int* des);

    static bool getReadCurvesFromFile();
    static bool getReadFacesFromFile();
    static bool getReadGroupEntFromFile();
    static bool getReadSolidsFromFile();
    static bool getReadUntrimmedSurfacesFromFile();
    static int setReadCurvesFromFile(bool on);
    static int setReadFacesFromFile(bool on);
    static int setReadGroupEntFromFile(bool on);
    static int setReadMaskInclusive(bool on);
    static int setReadSolidsFromFile(bool on);
    static int setReadSubfigEntFromFile(bool on);
    static int setReadUntrimmedSurfacesFromFile(bool on);
    static bool getEOLcharLenForWrite(int& length);
    static bool setEOLcharLenForWrite(int length);
    static bool getIGESUnitForWrite(VEXAString& name);
    static bool setIGESUnitForWrite(const char* name);

    // The process-wide assembly maps

    /// Releases every definition of the last file read, and empties the three maps.
    static void cleanAssemblyMaps();

    /// From each 308 that the last file read places at the top level to the common root.
    static VEXAHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> _aMap;

    /// From each 308 of the last file read to its definition; to null while that is being built, and
    /// when it came to nothing.
    static VEXAHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> _assemMap;

    /// From the first body of each component placed for writing to the 308 made for it.
    static VEXAHashMap<IGES_BodyTagHandle, iges_subfigdef_308Handle> _instMap;

private:
    class Sorter;

    static void forgetReadAssemblies();
    [[nodiscard]] bool hasGeometry() const;
    void dropContents();
    void resetIfAsked();
    void beginRead();
    VEXAResult takeRoots(const VEXADynamicArray<iges_entityHandle>& roots);
    VEXAResult readHeaderRecord(const VEXAFilePath& path, FILE* stream);
    /// Whether a read succeeded; the header record then counts as read.
    bool keepHeader(int readResult);
    [[nodiscard]] VEXADocumentKind kindInHeader();
    [[nodiscard]] Gk_Unit currentUnit() const;
    Sorter& sorter();
    bool addPieces(const iges_entityHandle& surface, std::size_t pieceCount);
    [[nodiscard]] iges_subfigdef_308Handle rootSubfigure();
    [[nodiscard]] VEXADynamicArray<iges_entityHandle> gatherRoots() const;

    bool reader_;
    bool writer_;
    bool headerIsRead_ = false;
    std::unique_ptr<VEXAIgesHeaderInfo> header_;
    /// The bytes that the header read loaded, kept for the first read of the contents of the same
    /// file, so that the file is loaded once.
    struct LoadedFile {
        iges_scan::LoadedFile bytes;
        std::string path;
        FILE* stream = nullptr;
        /// A closed stream's address may come back for another file, so a stream is also known by the
        /// device and inode that it reads.
        std::pair<std::uint64_t, std::uint64_t> streamFile;
    } loadedFile_;
    [[nodiscard]] iges_scan::LoadedFile takeLoadedFile(const VEXAFilePath& path, FILE* stream);
    VEXAHashList<IGES_BodyTagHandle> bodies_;
    VEXADynamicArray<IGES_AssemblyDefinitionHandle> assemblies_;
    VEXADynamicArray<VEXAIGESGroupHandle> groups_;
    VEXADynamicArray<IGES_SurfaceTagHandle> freeSurfaces_;
    VEXADynamicArray<iges_view_entity_410Handle> views_;
    std::unique_ptr<Sorter> sorter_; ///< What has been sorted so far; null outside a load.
};

using IGES_DocumentTagHandle = VEXAHandle<IGES_DocumentTag>;

extern "C" {
/// Store a new IGES_DocumentTag, which has no reference yet: put it into a handle. They return 0, or
/// VEXAResult::NotAvailable with a null document when memory runs out.
VEXAIGES_API int VEXAIgesCreateReaderDocument(VEXADocument*& document);
VEXAIGES_API int VEXAIgesCreateWriterDocument(VEXADocument*& document);
}
