#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAOptions.h"
#include "toolkit/document/VEXARepType.h"

#include <optional>
#include <string_view>
#include <vector>

class VEXAAttributeExporter;
class VEXAConverter;
class VEXADocument;
class VEXAIdentifier;

/// One aspect of a document (its bodies, its assembly tree, ...), as an exporter that presents it or
/// an importer that builds it. The document makes its representations and keeps them.
class VEXA_TOOLKIT_API VEXARepresentation : public VEXAReferenceCount {
public:
    /// What a library exports, under an undecorated name, for each of its representations. It stores
    /// a new object that has no reference yet and returns a VEXAResult code.
    using Factory = int (*)(VEXADocument* document, VEXARepresentation*& representation);

    /// Calls the function `factory` of "lib<library>.so". On failure `representation` is null.
    static VEXAResult LoadRepresentation(std::string_view library, const char* factory,
                                         VEXADocument* document,
                                         VEXAHandle<VEXARepresentation>& representation);

    [[nodiscard]] virtual const VEXARepType& GetType() const = 0;
    [[nodiscard]] virtual bool IsExporter() const = 0;

    /// Null when the representation was made without a document, or has outlived it.
    [[nodiscard]] VEXADocument* GetDocument() const { return document_; }

    /// The document's converter; null without one.
    [[nodiscard]] VEXAConverter* GetTranslationContext() const;

    /// The representation's own options, which the other side of a translation may set.
    [[nodiscard]] VEXAOptions& GetOptions() { return options_; }

    /// Fails, with a null `option`, when there is no option of that name.
    VEXAResult GetOption(std::string_view name, VEXAOption*& option);

    /// An option that the user gave the converter. Fails, with a null `option`, when it is not set.
    VEXAResult GetUserOption(std::string_view name, VEXAOption*& option) const;

    /// The value of a user option; nothing when it is not set or is of another type.
    template <class T>
    [[nodiscard]] std::optional<T> GetUserValue(std::string_view name) const
    {
        VEXAOption* option = nullptr;
        T value{};
        if (GetUserOption(name, option).IsSuccess() && option->GetValue(value).IsSuccess())
            return value;
        return std::nullopt;
    }

    /// Takes the user's options over into the translator's settings.
    virtual VEXAResult ProcessUserOptions() { return VEXAResult::Success; }

protected:
    explicit VEXARepresentation(VEXADocument* document) : document_(document) {}

private:
    friend class VEXADocument;

    VEXADocument* document_;
    VEXAOptions options_;
};

/// Presents one aspect of a document.
class VEXA_TOOLKIT_API VEXAExportRepresentation : public VEXARepresentation {
public:
    [[nodiscard]] bool IsExporter() const final { return true; }

    /// Adds the options that the receiving side should use for this source.
    virtual VEXAResult GetRequiredOptions(VEXAOptions& /*options*/) { return VEXAResult::Success; }

    /// The attribute exporter stays this representation's. Fails, with null, when there is none.
    virtual VEXAResult GetAttributeExporter(VEXAAttributeExporter*& attributes)
    {
        attributes = nullptr;
        return VEXAResult::NotImplemented;
    }

    /// A text that names the item alike in every session.
    virtual VEXAResult GetPID(const VEXAIdentifier& /*item*/, VEXAString& /*id*/)
    {
        return VEXAResult::NotImplemented;
    }

    /// Called once, before any query.
    virtual VEXAResult DoPreProcess() { return VEXAResult::Success; }

protected:
    using VEXARepresentation::VEXARepresentation;
};

/// Counts of what an importer made, in the order reported.
class VEXADefaultImporterSummary {
public:
    struct Item {
        VEXAString label;
        int count = 0;
    };

    void AddItem(VEXAString label, int count) { items_.push_back({std::move(label), count}); }
    [[nodiscard]] const std::vector<Item>& GetItems() const { return items_; }

private:
    std::vector<Item> items_;
};

/// Builds one aspect of a document from another document's exporter of the same type.
class VEXA_TOOLKIT_API VEXAImportRepresentation : public VEXARepresentation {
public:
    [[nodiscard]] bool IsExporter() const final { return false; }

    /// Takes the options that the source asked for in GetRequiredOptions.
    virtual VEXAResult SetRequiredOptions(const VEXAOptions& /*options*/) { return VEXAResult::Success; }

    /// Sets the options of the source that this importer depends on.
    virtual VEXAResult SetExporterOptions(VEXAExportRepresentation* /*source*/)
    {
        return VEXAResult::Success;
    }

    virtual VEXAResult DoImport(VEXAExportRepresentation* source) = 0;

    /// Called once after DoImport; fills the summary.
    virtual VEXAResult DoPostImport() { return VEXAResult::Success; }

    [[nodiscard]] VEXADefaultImporterSummary& GetSummary() { return summary_; }

protected:
    using VEXARepresentation::VEXARepresentation;

private:
    VEXADefaultImporterSummary summary_;
};

using VEXARepresentationHandle = VEXAHandle<VEXARepresentation>;
