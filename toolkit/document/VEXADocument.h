#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAUnit.h"
#include "toolkit/document/VEXAFileHeader.h"
#include "toolkit/document/VEXARepLinker.h"
#include "toolkit/document/VEXARepresentation.h"

#include <optional>

class VEXAFile;

/// One model in one format, read from a file or to be written to one. It is reached through its
/// representations, which it makes on request and keeps.
class VEXA_TOOLKIT_API VEXADocument : public VEXAReferenceCount {
public:
    VEXADocument(const VEXADocument&) = delete;
    VEXADocument& operator=(const VEXADocument&) = delete;
    ~VEXADocument() override;

    /// The name of the format.
    virtual VEXAResult GetType(VEXAString& type) const = 0;

    /// The name under which the format's translator keeps its internal options: "/<name>/...".
    /// By default the name of the format.
    [[nodiscard]] virtual VEXAString GetXType() const;

    [[nodiscard]] virtual bool IsThreadSafe() const { return false; }

    /// The name of the axis that points up, in a format that has such a convention.
    virtual VEXAResult GetOrientataion(VEXAString& /*upAxis*/) const { return VEXAResult::NotImplemented; }

    // The file

    void SetFileHandle(VEXAHandle<VEXAFile> file) { file_ = std::move(file); }
    [[nodiscard]] const VEXAHandle<VEXAFile>& GetFileHandle() const { return file_; }

    /// Null until InitializeFileHeader, which loading the header calls.
    [[nodiscard]] VEXAFileHeader* GetFileHeader() { return header_ ? &*header_ : nullptr; }

    /// Makes an empty file header when there is none.
    VEXAFileHeader& InitializeFileHeader() { return header_ ? *header_ : header_.emplace(); }

    virtual VEXAResult DoLoadHeader() { return VEXAResult::NotImplemented; }
    virtual VEXAResult DoLoad() { return VEXAResult::NotImplemented; }

    /// Called exactly once, after the last import and before DoSave.
    virtual VEXAResult DoPostProcess() { return VEXAResult::Success; }
    virtual VEXAResult DoSave() { return VEXAResult::NotImplemented; }

    // The unit of the coordinates; millimetres in a new document

    /// Fails when the unit is VEXAUnit::Unknown.
    VEXAResult GetUnit(VEXAUnit& unit) const;

    /// Names the unit; no coordinate changes.
    virtual VEXAResult SetUnit(const VEXAUnit& unit);

    /// The unit in which the format is written unless the host says otherwise.
    virtual VEXAResult GetDefaultUnit(VEXAUnit& unit) const;

    // The translation that the document takes part in

    /// Shares the converter; null leaves it.
    void SetTranslationContext(VEXAConverter* converter);
    [[nodiscard]] VEXAConverter* GetTranslationContext() const;

    /// An option that the user gave the converter. Fails, with a null `option`, when it is not set.
    VEXAResult GetUserOption(std::string_view name, VEXAOption*& option) const;

    /// Sets an option of the translator that is not meant for users. Unknown names are ignored.
    virtual VEXAResult SetInternalOption(const VEXAString& name, const VEXAValue& value);

    /// The links from the source's items to those imported into this document.
    [[nodiscard]] VEXARepLinker& GetRepLinker() { return linker_; }

    // Representations

    virtual VEXAResult GetSupportedExportRepTypes(VEXARepTypes& types);
    virtual VEXAResult GetPreferredExportRepTypes(VEXARepTypes& types);

    /// Adds those of the `available` types that the document can import.
    virtual VEXAResult GetSupportedImportRepTypes(const VEXARepTypes& available, VEXARepTypes& types);

    /// The exporter of that type, made at the first request. It lives as long as the document.
    VEXAResult AcquireExportRep(const VEXARepType& type, VEXAExportRepresentation*& exporter);

    /// The importer of that type, made at the first request. It lives as long as the document.
    VEXAResult AcquireImportRep(const VEXARepType& type, VEXAImportRepresentation*& importer);

    /// The same as their class `T`; null when the document offers none.
    template <class T>
    [[nodiscard]] T* Acquire(const VEXARepType& type)
    {
        if constexpr (std::is_base_of_v<VEXAExportRepresentation, T>) {
            VEXAExportRepresentation* exporter = nullptr;
            return AcquireExportRep(type, exporter).IsSuccess() ? dynamic_cast<T*>(exporter) : nullptr;
        } else {
            VEXAImportRepresentation* importer = nullptr;
            return AcquireImportRep(type, importer).IsSuccess() ? dynamic_cast<T*>(importer) : nullptr;
        }
    }

    /// The exporter of that type when it has been made already, else null.
    [[nodiscard]] VEXAExportRepresentation* GetExportRep(const VEXARepType& type) const;

    /// Makes a new exporter or importer, which the document does not keep and which must not outlive
    /// it. Hosts call AcquireExportRep and AcquireImportRep.
    virtual VEXAResult GetMorvaneExportRep(const VEXARepType& type,
                                           VEXAHandle<VEXAExportRepresentation>& exporter);
    virtual VEXAResult GetMorvaneImportRep(const VEXARepType& type,
                                           VEXAHandle<VEXAImportRepresentation>& importer);

protected:
    VEXADocument();

    /// Representations refer to the document's contents, so a derived destructor calls this first.
    void ReleaseRepresentations();

private:
    VEXAHandle<VEXAFile> file_;
    std::optional<VEXAFileHeader> header_;
    VEXAUnit unit_ = VEXAUnit::Millimeter;
    VEXAHandle<VEXAConverter> converter_;
    VEXARepLinker linker_;
    std::vector<VEXAHandle<VEXAExportRepresentation>> exporters_;
    std::vector<VEXAHandle<VEXAImportRepresentation>> importers_;
};

using VEXADocumentHandle = VEXAHandle<VEXADocument>;

/// What a file holds, according to its header.
enum class VEXADocumentKind { Unknown = 0, Part = 1, Assembly = 2, PartAndAssembly = 3 };

class VEXA_TOOLKIT_API VEXADocumentUtils {
public:
    /// Fails and leaves `kind` alone when the document has no header, or one that leaves it open.
    static VEXAResult GetTypeFromHeaderInfo(VEXADocument* document, VEXADocumentKind& kind);

    /// VEXADocument::GetXType; empty for a null document.
    [[nodiscard]] static VEXAString GetXType(const VEXADocument* document);
};
