#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAOptions.h"

class VEXAConverter;
class VEXADocument;

/// Makes empty documents by the name of their format. This one finds the format's library by
/// convention: the documents of the format "XYZ" come from the functions VEXAXyzCreateReaderDocument
/// and VEXAXyzCreateWriterDocument of "libVEXAXyz.so".
class VEXA_TOOLKIT_API VEXADocumentFactory : public VEXAReferenceCount {
public:
    /// The new document gets `converter`, which may be null, as its translation context.
    virtual VEXAResult CreateDocument(const VEXAString& type, VEXAConverter* converter,
                                      VEXAHandle<VEXADocument>& document, bool forReading);
};

/// The context of one translation: the user's options, and the documents at its two ends. The
/// documents share the converter; it does not keep them alive.
class VEXA_TOOLKIT_API VEXAConverter : public VEXAReferenceCount {
public:
    VEXAConverter();
    VEXAConverter(const VEXAConverter&) = delete;
    VEXAConverter& operator=(const VEXAConverter&) = delete;

    /// A converter with the same options and factory, and no documents, for a conversion inside this
    /// one.
    [[nodiscard]] VEXAHandle<VEXAConverter> CreateNested() const;

    /// Adds the option, or gives the known one the new value.
    void AddUserOption(std::string_view name, VEXAValue value) { options_.AddOption(name, std::move(value)); }
    [[nodiscard]] VEXAOptions& GetUserOptions() { return options_; }

    /// Each also makes this converter the document's translation context.
    void SetInputDocument(VEXADocument* document);
    void SetOutputDocument(VEXADocument* document);

    /// Null when it was never set, has died, or has been given another translation context.
    [[nodiscard]] VEXADocument* GetInputDocument() const { return input_; }
    [[nodiscard]] VEXADocument* GetOutputDocument() const { return output_; }

    /// What an input length is multiplied by to express it in the output's unit; 1 when a document or
    /// its unit is unknown.
    [[nodiscard]] double GetScaleFactor() const;

    /// A plain VEXADocumentFactory unless another, or none, was set.
    [[nodiscard]] VEXADocumentFactory* GetDocumentFactory() const { return factory_.get(); }
    void SetDocumentFactory(VEXAHandle<VEXADocumentFactory> factory) { factory_ = std::move(factory); }

private:
    friend class VEXADocument;
    void forget(const VEXADocument* document);

    VEXAOptions options_;
    VEXAHandle<VEXADocumentFactory> factory_;
    VEXADocument* input_ = nullptr;
    VEXADocument* output_ = nullptr;
};

using VEXAConverterHandle = VEXAHandle<VEXAConverter>;
