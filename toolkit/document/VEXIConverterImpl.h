#pragma once

#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXADocument.h"

/// One end of a conversion in memory: a document, or the description of one to be made.
class VEXIDocumentImpl {
public:
    explicit VEXIDocumentImpl(VEXADocumentHandle document) : document_(std::move(document)) {}

    /// A target of that format, which the conversion makes.
    explicit VEXIDocumentImpl(VEXAString type) : type_(std::move(type)) {}

    /// The unit into which a target is converted; its format's default unit otherwise.
    void SetUnit(VEXAUnit unit) { unit_ = unit; }

    /// Hands the document over; null when there is none.
    [[nodiscard]] VEXADocumentHandle Detach() { return std::exchange(document_, nullptr); }

private:
    friend class VEXIConverterImpl;

    VEXAString type_;
    std::optional<VEXAUnit> unit_;
    VEXADocumentHandle document_;
};

/// Converts the bodies of one document into another without a file, as the parts of an assembly
/// need. It runs inside an outer translation, whose settings hold: no user option is processed.
class VEXA_TOOLKIT_API VEXIConverterImpl {
public:
    explicit VEXIConverterImpl(VEXAConverterHandle converter) : converter_(std::move(converter)) {}

    /// Imports the source's "BRep" and post-processes the target; nothing is saved. The result is the
    /// worst of the steps'. The target may hold a document after a failure too.
    VEXAResult Convert(VEXIDocumentImpl& source, VEXIDocumentImpl& target);

private:
    VEXAResult prepareTarget(VEXIDocumentImpl& target);

    VEXAConverterHandle converter_;
};
