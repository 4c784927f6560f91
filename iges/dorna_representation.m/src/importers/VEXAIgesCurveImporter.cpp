/*
 * Turns curves of the source model into IGES entities or toolkit curves. For a 3D curve, the type
 * reported by the exporter picks the query, and the definition it fills goes to the matching iges
 * writer with a parameter map and a range. The map joins the curve's own parameterization with the
 * direction wanted. Callers have to look at the resulting curve, because the 3D import reports
 * success even when nothing was written.
 */
#include "representation/VEXAIgesCurveImporter.h"

#include "PrivateInterfaces/CurveWriting.h"
#include "toolkit/brep/GeometryQueries.h"
#include "toolkit/geometry/Curves.h"

VEXAResult VEXAIgesCurveImporter::importCurve()
{
    if (!exporter_)
        return VEXAResult::Success;
    // Both steps change map_ in place, so a second call on the same importer would negate and
    // compose again.
    if (!forward_)
        map_.negate();
    map_.compose(vexa::queryCurveParameterization(*exporter_, curve_).map);

    switch (vexa::queryCurveType(*exporter_, curve_)) {
    case VEXA3DCurveType::Line:
        if (VEXALineDef3D line; vexa::queryLine(*exporter_, curve_, line).IsSuccess())
            result_ = iges::writeLine(line, map_, range_);
        break;
    case VEXA3DCurveType::Circle:
    case VEXA3DCurveType::Ellipse:
        if (VEXAEllipseDef3D ellipse; vexa::queryEllipse(*exporter_, curve_, ellipse).IsSuccess())
            return importEllipseDef(ellipse);
        break;
    // A curve of unknown type is still tried as a spline here, while makeToolkitCurve gives an
    // empty handle for it.
    case VEXA3DCurveType::Unknown:
    case VEXA3DCurveType::Nurbs:
    case VEXA3DCurveType::Other:
        if (VEXABSplineDef3D spline; vexa::querySpline(*exporter_, curve_, false, spline).IsSuccess())
            result_ = iges::writeSpline(std::move(spline), map_, range_);
        break;
    }
    return VEXAResult::Success;
}

VEXAResult VEXAIgesCurveImporter::importBSplineCurve(const VEXABSCurveDef3D& definition)
{
    result_ = iges::writeSpline(definition.getData(), map_, range_);
    return VEXAResult::Success;
}

VEXAResult VEXAIgesCurveImporter::importEllipseDef(const VEXAEllipseDef3D& ellipse)
{
    result_ = iges::writeEllipse(ellipse, map_, range_);
    return VEXAResult::Success;
}

VEXABaseCurve3DHandle VEXAIgesCurveImporter::makeToolkitCurve(VEXAGeometryExporter* exporter,
                                                              const VEXAIdentifier& curve)
{
    if (!exporter)
        return {};
    auto [map, sense] = vexa::queryCurveParameterization(*exporter, curve);
    if (!sense)
        map.negate();

    switch (vexa::queryCurveType(*exporter, curve)) {
    case VEXA3DCurveType::Line:
        if (VEXALineDef3D line; vexa::queryLine(*exporter, curve, line).IsSuccess()) {
            // The map is undone inside the line itself. With a map t -> 2t + 3 the inverse is s ->
            // 0.5s - 1.5, so the new line starts at the old point for -1.5 and has half the
            // direction; its parameter s then meets the old point 0.5s - 1.5.
            const Gk_LinMap toOwn = map.inverse();
            return vexa::make<VEXALine3D>(line.eval(toOwn.shift()), line.direction() * toOwn.scale());
        }
        break;
    case VEXA3DCurveType::Circle:
    case VEXA3DCurveType::Ellipse:
        if (VEXAEllipseDef3D ellipse; vexa::queryEllipse(*exporter, curve, ellipse).IsSuccess()) {
            if (!sense)
                ellipse.reverse();
            return vexa::make<VEXAEllipse3D>(ellipse);
        }
        break;
    case VEXA3DCurveType::Nurbs:
    case VEXA3DCurveType::Other:
        if (VEXABSplineDef3D spline; vexa::querySpline(*exporter, curve, true, spline).IsSuccess()) {
            // A reversed curve needs no step of its own here, since its sense was already put into
            // the map by negate().
            if (!map.isIdentity())
                spline.apply(map);
            return vexa::make<VEXABSCurve3D>(std::move(spline));
        }
        break;
    case VEXA3DCurveType::Unknown: break;
    }
    return {};
}

VEXAResult VEXAIgesPCurveImporter::convert()
{
    if (!exporter_)
        return VEXAResult::Failure;
    // These starting values make the identity map, which stays in force if the call below sets
    // nothing.
    double scale = 1;
    double shift = 0;
    bool sense = true;
    static_cast<void>(exporter_->GetPCurveParameterization(curve_, scale, shift, sense));
    VEXABSplineDef2D spline;
    const VEXAResult result = vexa::queryPCurve(*exporter_, curve_, spline);
    if (result.IsSuccess())
        result_ = iges::writeTrimmingCurve(std::move(spline), {scale, shift}, domain_, uvMap_);
    return result;
}
