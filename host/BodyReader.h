#pragma once

#include "host/ItemNumbers.h"
#include "host/Model.h"
#include "toolkit/brep/VEXABRepExporter.h"

// The steps of readModel that walk a B-rep exporter, for a caller that drives the document itself.
namespace host {

/// Reads the attributes of the items of one exporter.
class AttributeReader {
public:
    explicit AttributeReader(VEXAExportRepresentation& exporter)
    {
        (void)exporter.GetAttributeExporter(source_);
    }

    [[nodiscard]] Attributes of(const VEXAIdentifier& item) const;
    [[nodiscard]] bool isUnbounded(const VEXAIdentifier& face) const;

private:
    VEXAAttributeExporter* source_ = nullptr;
};

/// Reads the bodies of one source, one after another, and keeps what it needs only while it reads one
/// for the next: a file of many small bodies then spares their allocations.
class BodyReader {
public:
    explicit BodyReader(VEXABRepExporter& source) : source_(source) {}

    /// As readBody.
    [[nodiscard]] Body read(const VEXAIdentifier& body);

    /// The indices that a walk gave the edges and vertices.
    struct Scratch {
        ItemNumbers edges;
        ItemNumbers vertices;
    };

private:
    VEXABRepExporter& source_;
    Scratch scratch_;
};

/// Builds a body, copies it, and releases it in the source for good. The source's geometry must be
/// toolkit objects, and its geometry exporter must have been asked for. Different bodies may be read
/// on different threads at once, each by its own BodyReader.
[[nodiscard]] Body readBody(VEXABRepExporter& source, const VEXAIdentifier& body);

[[nodiscard]] std::vector<Face> readFreeSurfaces(VEXABRepExporter& source);

/// True for a body that has no face, no wire and no point.
[[nodiscard]] bool isEmpty(const Body& body);

/// Throws vexa::Aborted when either of the abort callbacks asks to stop.
void stopIfAborted();

} // namespace host
