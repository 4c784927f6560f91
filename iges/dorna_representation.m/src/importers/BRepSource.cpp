/*
 * Reads another format's B-rep through its exporter and turns failed queries into plain defaults,
 * so that callers can chain queries without testing each step. It also copies attributes and
 * layers to the entities being written, and works with WrittenNets to decide whether a face may
 * share the entity of its surface or needs a twin. The sub-exporters and options are fetched once,
 * in the constructor, and the later calls rely on them.
 */
#include "BRepSource.h"

#include "ImportSupport.h"
#include "PrivateInterfaces/SurfaceWriting.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_color_314.h"
#include "geometry/GeometryUtil.h"
#include "representation/VEXAIgesAttribImporter.h"
#include "representation/VEXAIgesCurveImporter.h"
#include "toolkit/document/VEXAAttributeExporter.h"
#include "topology/IGES_BodyTag.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace iges {
namespace {

/// True for a clamped spline that is used whole.
bool endsAtControlPoints(const iges_bsplinecrv_126& spline)
{
    // Knots never decrease, so equal values at index 0 and at index degree mean that all those
    // between are equal too. With degree 3 and 4 control points the knots 0,0,0,0,1,1,1,1 pass for
    // the range 0 to 1: knots[3] is 0 and knots[4] is 1. A range of 0.25 to 1 on the same knots
    // fails, since the curve then starts away from its first control point.
    const std::span<const double> knots = spline.knots();
    const double start = spline.getStartParam();
    const double end = spline.getEndParam();
    return knots.front() == start && knots[spline.getDegree()] == start &&
           knots[spline.getNoCtrlPts()] == end && knots.back() == end;
}

/// True for two colour definitions of the same colour, or none.
bool sameColour(const iges_color_314Handle& a, const iges_color_314Handle& b)
{
    // With one handle null the comparison is false, and with both null it is true, so neither is
    // dereferenced below.
    if (!a || !b)
        return a == b;
    // Two separate entities with equal components count as the same colour; the handles need not
    // match.
    return a == b || std::ranges::all_of(std::array{0, 1, 2}, [&](int component) {
               return a->get_color_component(component) == b->get_color_component(component);
           });
}

/// True when two entities show alike: the same colour, level, label, line style and visibility.
bool looksAlike(const iges_entity& a, const iges_entity& b)
{
    // The string_view makes this a comparison of the characters of the names, not of their
    // addresses.
    return a.color() == b.color() && sameColour(a.get_colorEnt(), b.get_colorEnt()) &&
           a.level() == b.level() && std::string_view(a.name()) == b.name() &&
           a.line_font() == b.line_font() && a.line_weight() == b.line_weight() && a.hidden() == b.hidden() &&
           a.isAttribSet() == b.isAttribSet();
}

} // namespace

BRepSource::BRepSource(VEXABRepExporter& exporter, WrittenNets* nets)
    : exporter_(exporter), nets_(nets),
      copiesAttributes_(setting(IGES_OptionDoc::getOptTransferAttribToIges)),
      copiesLayers_(setting(IGES_OptionDoc::getOptTransferLayer))
{
    // A failed call may have left anything in the pointer, so it is set back to null, which is
    // what the other methods test for.
    if (exporter.GetGeometryExporter(geometry_).IsFailure())
        geometry_ = nullptr;
    if (exporter.GetAttributeExporter(attributes_).IsFailure())
        attributes_ = nullptr;
}

VEXAIdentifier BRepSource::get(vexa::Neighbour query, const VEXAIdentifier& item) const
{
    // An invalid item gives an invalid answer without asking the exporter. That lets calls be
    // nested, as in looking for the curve of an edge that may itself be missing.
    return item.IsValid() ? vexa::neighbour(exporter_, query, item) : VEXAIdentifier();
}

bool BRepSource::sense(SenseQuery query, const VEXAIdentifier& item) const
{
    bool forward = true;
    return (exporter_.*query)(item, forward).IsFailure() || forward;
}

Gk_Domain BRepSource::domain(DomainQuery query, const VEXAIdentifier& item) const
{
    // The result is ignored, so a query that fails without writing anything yields the domain from
    // 0 to 0.
    std::array<double, 2> ends{};
    (void)(exporter_.*query)(item, ends);
    return {ends[0], ends[1]};
}

std::optional<Gk_Span> BRepSource::span(const VEXAIdentifier& face) const
{
    std::array<double, 2> u{};
    std::array<double, 2> v{};
    // Partial success is refused as well, since a span with only some of its limits would be
    // misleading.
    if (!exporter_.GetFaceSpan(face, u, v).IsCompleteSuccess())
        return std::nullopt;
    return Gk_Span(Gk_Domain(u[0], u[1]), Gk_Domain(v[0], v[1]));
}

std::optional<VEXAPoint3D> BRepSource::getVertexPoint(const VEXAIdentifier& vertex) const
{
    const auto* point = static_cast<const VEXAPoint3D*>(
        get(&VEXABRepExporter::GetPointFromVertex, vertex).GetNativePointer());
    return point && point->IsFinite() ? std::optional(*point) : std::nullopt;
}

bool BRepSource::isPole(const VEXAIdentifier& edge) const
{
    // An edge with a curve is never a pole, even when it is closed and starts where it ends.
    if (!edge.IsValid() || get(&VEXABRepExporter::GetCurveFromEdge, edge).IsValid())
        return false;
    const auto start = getVertexPoint(get(&VEXABRepExporter::GetStartVertexFromEdge, edge));
    const auto end = getVertexPoint(get(&VEXABRepExporter::GetEndVertexFromEdge, edge));
    // A vertex without a point also counts as a pole, because there is no length that could be
    // shown to be lost. An edge from (1,2,3) to (1,2,3) without a curve is a pole; one from
    // (1,2,3) to (1,2,4) is not, and its absence is reported.
    return !start || !end || iges_genpoint3(*start) == iges_genpoint3(*end);
}

bool BRepSource::isUnbounded(const VEXAIdentifier& face) const
{
    bool unbounded = false;
    return attributes_ && attributes_->IsMorvaneExporter() &&
           attributes_->GetSurfaceUnboundedness(face, unbounded).IsCompleteSuccess() && unbounded;
}

int BRepSource::numberOf(const VEXAIdentifier& item) const
{
    int number = 0;
    return attributes_ && attributes_->GetIntId(item, number).IsCompleteSuccess() ? number : 0;
}

iges_curveHandle BRepSource::importEdgeCurve(const VEXAIdentifier& edge) const
{
    const VEXAIdentifier curve = get(&VEXABRepExporter::GetCurveFromEdge, edge);
    if (!curve.IsValid())
        return {};
    // The sense is that of the edge against its curve, so the entity made here follows the edge
    // and not the curve beneath it.
    VEXAIgesCurveImporter importer(geometry_, curve, domain(&VEXABRepExporter::GetEdgeDomain, edge),
                                   sense(&VEXABRepExporter::GetEdgeSense, edge));
    (void)importer.importCurve();
    return importer.getIgesCurve();
}

void BRepSource::copyAttributes(const iges_entityHandle& entity, const VEXAIdentifier& item,
                                const VEXAPropertyOverride* overriding) const
{
    // When the layer option is on, transferAttributes is told to skip the layer, and transferLayer
    // below sets it instead. The layer option therefore works even with the attribute option off.
    if (copiesAttributes_)
        VEXAIgesAttribImporter::transferAttributes(entity, item, attributes_, copiesLayers_, overriding);
    if (copiesLayers_)
        VEXAIgesAttribImporter::transferLayer(entity, item.GetNativePointer(), attributes_);
}

void BRepSource::copyAttributes(IGES_BodyTag& body, const VEXAIdentifier& item) const
{
    if (copiesAttributes_)
        VEXAIgesAttribImporter::transferAttributes(&body, item, attributes_, copiesLayers_);
    if (copiesLayers_)
        VEXAIgesAttribImporter::transferLayer(&body, item.GetNativePointer(), attributes_);
}

void BRepSource::copySurfaceAttributes(const iges_entityHandle& surface, const VEXAIdentifier& face) const
{
    // Later faces on the same net leave the entity alone; otherwise the last face would overwrite
    // what the first one gave it.
    if (surface && (!nets_ || nets_->isFirstUse(*surface)))
        copyAttributes(surface, face);
}

iges_surfaceHandle BRepSource::surfaceOfSolidFace(const iges_surfaceHandle& surface,
                                                  const VEXAIdentifier& face) const
{
    if (!surface || !nets_ || nets_->isFirstUse(*surface)) {
        copyAttributes(surface, face);
        return surface;
    }
    // With both options off a twin could not differ from the shared surface, so none is made.
    if (!copiesAttributes_ && !copiesLayers_)
        return surface;
    // The face's attributes are tried out on a bare twin. If that looks like the shared surface
    // the twin is dropped and the surface is shared; otherwise keptTwin gets it together with the
    // test for likeness. A red face on a net first written for a blue one thus ends up with an
    // entity other than the blue one.
    iges_surfaceHandle own = nets_->bareTwinOf(*surface);
    copyAttributes(own, face);
    if (!own || looksAlike(*own, *surface))
        return surface;
    const auto alike = [](const iges_entity& a, const iges_entity& b) { return looksAlike(a, b); };
    return nets_->keptTwin(*surface, std::move(own), alike);
}

iges_entityHandle BRepSource::aloneAsFace(const iges_entityHandle& surface, const VEXAIdentifier& face) const
{
    // A surface that no other face shares can carry the face's attributes itself, so it is
    // returned without a twin.
    if (!surface || !nets_ || !nets_->isShared(*surface))
        return surface;
    iges_surfaceHandle own = nets_->bareTwinOf(*surface);
    copyAttributes(own, face);
    return own;
}

void BRepSource::copyBoundaryAttributes(const iges_entityHandle& entity, const VEXAIdentifier& item) const
{
    if (copiesAttributes_)
        VEXAIgesAttribImporter::transferAttributes(entity, item, attributes_, /*skipLayer=*/false);
}

CurveEnds endsOf(const iges_curveHandle& curve)
{
    const auto* spline = dynamic_cast<const iges_bsplinecrv_126*>(curve.get());
    // The stored end points serve only when the spline really begins and ends at them. An
    // unclamped or trimmed spline has its ends evaluated instead. The curve must not be null,
    // since both paths use it.
    if (spline && !endsAtControlPoints(*spline))
        return {curveStartPoint(curve), curveEndPoint(curve)};
    return {iges_genpoint3(curve->placed(curve->getStartPoint().coordinates())),
            iges_genpoint3(curve->placed(curve->getEndPoint().coordinates()))};
}

} // namespace iges
