#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "toolkit/base/Gk_Span.h"
#include "toolkit/brep/VEXABRepExporterUtils.h"

#include <optional>

class IGES_BodyTag;
struct VEXAPropertyOverride;

namespace iges {

class WrittenNets;

/// Another format's B-rep as the creators read it, while one body is written. A query that fails gives
/// an invalid identifier, a true sense, or nothing.
class BRepSource {
public:
    /// `nets` may be null, and then no face shares the entity of its surface.
    explicit BRepSource(VEXABRepExporter& exporter, WrittenNets* nets = nullptr);

    [[nodiscard]] VEXABRepExporter& exporter() const { return exporter_; }
    /// Null when the source has none.
    [[nodiscard]] VEXAGeometryExporter* geometry() const { return geometry_; }
    /// What the faces written so far have made of their nets; null when they share nothing.
    [[nodiscard]] WrittenNets* nets() const { return nets_; }

    [[nodiscard]] VEXAIdentifier get(vexa::Neighbour query, const VEXAIdentifier& item) const;
    using SenseQuery = VEXAResult (VEXABRepExporter::*)(const VEXAIdentifier&, bool&);
    [[nodiscard]] bool sense(SenseQuery query, const VEXAIdentifier& item) const;
    using DomainQuery = VEXAResult (VEXABRepExporter::*)(const VEXAIdentifier&, VEXABRepExporter::Range);
    [[nodiscard]] Gk_Domain domain(DomainQuery query, const VEXAIdentifier& item) const;
    [[nodiscard]] std::optional<Gk_Span> span(const VEXAIdentifier& face) const;
    [[nodiscard]] std::optional<VEXAPoint3D> getVertexPoint(const VEXAIdentifier& vertex) const;

    /// An edge that has no curve and stays at one point, so that nothing is lost without it.
    [[nodiscard]] bool isPole(const VEXAIdentifier& edge) const;
    /// A face that is the whole of its surface.
    [[nodiscard]] bool isUnbounded(const VEXAIdentifier& face) const;
    /// The number by which the source knows the item (a DE number where it was read from IGES); 0 when
    /// it has none.
    [[nodiscard]] int numberOf(const VEXAIdentifier& item) const;
    /// The entity of an edge's curve, running along the edge; null when it cannot be made.
    [[nodiscard]] iges_curveHandle importEdgeCurve(const VEXAIdentifier& edge) const;

    /// These copy as much as the attribute option and the layer option ask for.
    void copyAttributes(const iges_entityHandle& entity, const VEXAIdentifier& item,
                        const VEXAPropertyOverride* overriding = nullptr) const;
    void copyAttributes(IGES_BodyTag& body, const VEXAIdentifier& item) const;
    /// A surface that several trimmed faces share takes the attributes of the first; each 144 carries its
    /// own.
    void copySurfaceAttributes(const iges_entityHandle& surface, const VEXAIdentifier& face) const;
    /// The surface of a solid's face, which carries the face's attributes, since a 510 has none of its
    /// own. Faces whose net is written once share its entity while they give it the same attributes; a
    /// face that would give it others gets a twin.
    [[nodiscard]] iges_surfaceHandle surfaceOfSolidFace(const iges_surfaceHandle& surface,
                                                        const VEXAIdentifier& face) const;
    /// A face that is the whole of its surface is written as that entity alone, so it takes a twin, with
    /// its own attributes, of one that other faces may share.
    [[nodiscard]] iges_entityHandle aloneAsFace(const iges_entityHandle& surface,
                                                const VEXAIdentifier& face) const;
    /// The pieces of a face's boundary take no notice of the layer option.
    void copyBoundaryAttributes(const iges_entityHandle& entity, const VEXAIdentifier& item) const;

private:
    VEXABRepExporter& exporter_;
    VEXAGeometryExporter* geometry_ = nullptr;
    VEXAAttributeExporter* attributes_ = nullptr;
    WrittenNets* nets_;
    bool copiesAttributes_;
    bool copiesLayers_;
};

/// The line on the diagnostics sink for an edge that was left out.
inline constexpr const char* kEdgeFailed = "Edge creation failed";

struct CurveEnds {
    iges_genpoint3 start;
    iges_genpoint3 end;
};

/// Where a curve made by an importer starts and ends in the file.
[[nodiscard]] CurveEnds endsOf(const iges_curveHandle& curve);

} // namespace iges
