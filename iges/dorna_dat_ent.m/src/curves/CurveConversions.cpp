/*
 * Breaks copious data and parametric splines up into simpler curves. Paths become a composite of
 * lines or of linear splines through pathToComposite, which is told by its SegmentMaker which of
 * the two to build; centre, section and witness lines become separate lines. Each conversion casts
 * the handle first and answers an empty result for an entity it does not treat. Pieces shorter
 * than Gk_Def::FuzzPos are left out.
 */
#include "entities/CurveConversions.h"

#include "entities/iges_bsplinecrv_126.h"
#include "entities/iges_compcur_102.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_line_110.h"
#include "entities/iges_parsplcrv_112.h"
#include "entities/iges_xform_124.h"
#include "file/iges_entity_factory.h"

namespace {

using iges::CopiousForm;
using SegmentMaker = iges_curveHandle (*)(const VEXAPoint3D& start, const VEXAPoint3D& end);

iges_curveHandle makeLine(const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    return vexa::make<iges_line_110>(iges_genpoint3(start), iges_genpoint3(end));
}

iges_curveHandle makeLinearSpline(const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    // Two points of degree 1 need 2 + 1 + 1 = 4 knots, and the parameter runs from 0 to 1.
    auto spline = vexa::make<iges_bsplinecrv_126>(iges_bsplinecrv_126_data{
        .degree = 1, .knots = {0, 0, 1, 1}, .weights = {1, 1}, .points = {start, end}, .normal = {}});
    spline->setEndParam(1);
    return spline;
}

bool areApart(const VEXAPoint3D& start, const VEXAPoint3D& end)
{
    return start.DistanceTo(end) >= Gk_Def::FuzzPos;
}

iges_xform_124Handle copyOfMatrix(const iges_entity& source)
{
    // Each piece gets its own copy of the matrix, so that changing one does not change the others.
    return source.get_xform() ? source.get_xform()->copy() : nullptr;
}

iges_curveHandle withAttributesOf(const iges_entityHandle& source, iges_curveHandle segment)
{
    iges_copy_entity_attributes(source, segment);
    segment->setTransform(copyOfMatrix(*source));
    segment->setValidity(true);
    return segment;
}

iges_compcur_102Handle emptyCompositeFor(const iges_entityHandle& source)
{
    auto composite = vexa::make<iges_compcur_102>();
    iges_copy_entity_attributes(source, composite);
    // The segments carry the source's matrix, so the composite must have none, or it would be
    // applied twice.
    composite->setTransform(nullptr);
    return composite;
}

iges_curveHandle pathToComposite(const iges_curveHandle& curve, SegmentMaker makeSegment)
{
    const auto copious = vexa::handle_cast<iges::CopiousData>(curve);
    if (!copious || !CopiousForm::isPath(curve->form()))
        return {};
    const iges_compcur_102Handle composite = emptyCompositeFor(curve);
    const std::span<const VEXAPoint3D> points = copious->points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A repeated point yields no segment: points at 0, 0 and 5 along an axis give the single
        // segment from 0 to 5.
        if (!areApart(points[i - 1], points[i]))
            continue;
        iges_curveHandle segment = withAttributesOf(curve, makeSegment(points[i - 1], points[i]));
        segment->set_iges_status(iges::SubordinateSwitch::PhysicallyDependent);
        composite->addCurve(std::move(segment));
    }
    // When every piece was too short there is no curve to answer, so the result is null.
    return composite->count() > 0 ? composite : nullptr;
}

} // namespace

iges_curveHandle iges_copious_to_line_composite(const iges_curveHandle& copious)
{
    return pathToComposite(copious, makeLine);
}

iges_curveHandle iges_copious_to_spline_composite(const iges_curveHandle& copious)
{
    return pathToComposite(copious, makeLinearSpline);
}

VEXADynamicArray<iges_entityHandle> iges_copious_to_lines(const iges_curveHandle& curve)
{
    const auto copious = vexa::handle_cast<iges::CopiousData>(curve);
    const bool isWitnessLine = copious && copious->form() == CopiousForm::WitnessLine;
    if (!copious || !(isWitnessLine || CopiousForm::isCentreOrSection(copious->form())))
        return {};

    VEXADynamicArray<iges_entityHandle> lines;
    // Points pair up as 0-1, 2-3 and so on; a witness line of five points gives 1-2 and 3-4. A
    // last point without a partner is ignored.
    const std::span<const VEXAPoint3D> points = copious->points();
    // A witness line starts with the gap between it and the part.
    for (std::size_t i = isWitnessLine ? 1 : 0; i + 1 < points.size(); i += 2)
        if (areApart(points[i], points[i + 1]))
            lines.push_back(withAttributesOf(curve, makeLine(points[i], points[i + 1])));
    return lines;
}

iges_curveHandle iges_parspline_to_line_composite(const iges_entityHandle& entity)
{
    const auto spline = vexa::handle_cast<iges_parsplcrv_112>(entity);
    if (!spline)
        return {};
    const iges_compcur_102Handle composite = emptyCompositeFor(entity);
    for (int segment = 0; segment < spline->data().segmentCount(); ++segment) {
        // The line joins the segment's points at 0 and 1, so any bend between them is lost.
        const VEXAPoint3D start = spline->data().pointAt(segment, 0);
        const VEXAPoint3D end = spline->data().pointAt(segment, 1);
        if (!areApart(start, end))
            continue;
        iges_curveHandle line = makeLine(start, end);
        line->setTransform(copyOfMatrix(*spline));
        composite->addCurve(std::move(line));
    }
    return composite->count() > 0 ? composite : nullptr;
}
