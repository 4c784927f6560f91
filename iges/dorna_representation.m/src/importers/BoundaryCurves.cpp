// The part of VEXAIgesTrimFaceCreator that turns the coedges of a loop into curves.

#include "VEXAIgesTrimFaceCreator.h"
#include "entities/iges_bsplinecrv_126.h"
#include "representation/VEXAIgesCurveImporter.h"
#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/VEXACurve.h"

namespace {

using Source = VEXABRepExporter;

// Handed to bspline() when model curves are to be written as splines; the other path does not use
// it.
constexpr double kSplineTolerance = 0.001;

/// Appends a straight parameter-space curve, unless the two points are the same.
void addGapCurve(iges_compcur_102& composite, const iges_genpoint3& from, const iges_genpoint3& to)
{
    // Neighbouring curves that already meet need no link, and a line of no length would be
    // degenerate.
    if (from == to)
        return;
    // Degree 1 with two points needs 2 + 1 + 1 = 4 knots, and 0,0,1,1 clamps the line to both
    // points. From (0,1) to (1,1) it passes (0.5,1) at parameter 0.5. The third coordinate is set
    // to 0, so this suits parameter space only and cannot bridge a gap in model space.
    const auto gap = vexa::make<iges_bsplinecrv_126>(iges_bsplinecrv_126_data{
        .degree = 1,
        .planar = 1,
        .polynomial = 1,
        .knots = {0, 0, 1, 1},
        .weights = {1, 1},
        .points = {VEXAPoint3D(from.x(), from.y(), 0), VEXAPoint3D(to.x(), to.y(), 0)},
        .normal = VEXAPoint3D(0, 0, 1),
    });
    gap->setEndParam(1);
    composite.addCurve(gap);
}

/// The same curves with every gap filled, that from the last back to the first too.
iges_compcur_102Handle closed(const iges_compcur_102& composite)
{
    const auto result = vexa::make<iges_compcur_102>();
    // Holds the start of the first curve and the end of the latest one. It is empty until a curve
    // has been seen, so no gap is looked for before the first.
    std::optional<iges::CurveEnds> soFar;
    for (const iges_curveHandle& curve : composite.members()) {
        const iges::CurveEnds ends = iges::endsOf(curve);
        if (soFar)
            addGapCurve(*result, soFar->end, ends.start);
        result->addCurve(curve);
        // value_or keeps the very first start while the end moves on. For curves (0,0) to (1,0),
        // then (1,0) to (1,1), then (1,1) to (0,1), it finishes as (0,0) and (0,1), and the last
        // step adds the line from (0,1) back to (0,0).
        soFar = {soFar.value_or(ends).start, ends.end};
    }
    if (soFar)
        addGapCurve(*result, soFar->end, soFar->start);
    return result;
}

} // namespace

auto VEXAIgesTrimFaceCreator::makeLoopCurves(const VEXAIdentifier& loop, Space space) const -> LoopCurves
{
    if (!loop.IsValid())
        return {};
    const auto composite = vexa::make<iges_compcur_102>();
    const bool complete = addLoopCurves(loop, space, *composite);
    // No curve and a loss are separate answers. In model space a loop made of a single pole adds
    // nothing, yet it is complete, so the result is a null curve with the loss flag false.
    if (composite->count() == 0)
        return {nullptr, !complete};
    return {space == Space::Parametric && settings_.closeParametricLoops ? closed(*composite) : composite,
            !complete};
}

bool VEXAIgesTrimFaceCreator::addLoopCurves(const VEXAIdentifier& loop, Space space,
                                            iges_compcur_102& composite) const
{
    bool complete = true;
    const auto addCoedgeCurves = [&](const VEXAIdentifier& coedge) {
        // The curve is added before the flag is combined, so one bad coedge does not keep the
        // later ones from being tried.
        const bool added =
            space == Space::Model ? addModelCurve(coedge, composite) : addParametricCurve(coedge, composite);
        complete = complete && added;
    };
    // The walk has to stand on the left: it sets the flag that is read on the right.
    return vexa::forEachChild(source_.exporter(), loop, vexa::step::coedgesOfLoop, addCoedgeCurves) &&
           complete;
}

bool VEXAIgesTrimFaceCreator::addModelCurve(const VEXAIdentifier& coedge, iges_compcur_102& composite) const
{
    const VEXAIdentifier edge = source_.get(&Source::GetEdgeFromCoedge, coedge);
    const iges_curveHandle curve = importModelCurve(coedge, edge);
    // Leaving out a pole loses nothing in model space, so it still counts as added. Any other edge
    // without a curve makes the loop incomplete.
    if (!curve)
        return source_.isPole(edge);
    source_.copyBoundaryAttributes(curve, edge);
    composite.addCurve(curve);
    return true;
}

iges_curveHandle VEXAIgesTrimFaceCreator::importModelCurve(const VEXAIdentifier& coedge,
                                                           const VEXAIdentifier& edge) const
{
    const VEXAIdentifier curve = source_.get(&Source::GetCurveFromEdge, edge);
    if (!curve.IsValid())
        return {};
    // The range comes from the coedge, not from the edge.
    const Gk_Domain domain = source_.domain(&Source::GetCoedgeDomain, coedge);

    // This importer is given no sense, so the direction has to be settled beforehand by
    // curveAlong. The other path passes the sense to its importer instead.
    if (settings_.modelCurvesAsSplines) {
        VEXAIgesCurveImporter importer(domain);
        if (const VEXABaseCurve3DHandle along = curveAlong(coedge))
            (void)importer.importBSplineCurve(VEXABSCurveDef3D(along->bspline(domain, kSplineTolerance)));
        return importer.getIgesCurve();
    }
    VEXAIgesCurveImporter importer(source_.geometry(), curve, domain, runsAlongCurve(coedge, edge));
    (void)importer.importCurve();
    return importer.getIgesCurve();
}

bool VEXAIgesTrimFaceCreator::runsAlongCurve(const VEXAIdentifier& coedge, const VEXAIdentifier& edge) const
{
    // Two reversals cancel out. If the coedge runs against the edge and the edge against the
    // curve, both senses are false, they are equal, and the coedge runs along the curve. With just
    // one of them false it runs against it.
    return source_.sense(&Source::GetCoedgeSense, coedge) == source_.sense(&Source::GetEdgeSense, edge);
}

VEXABaseCurve3DHandle VEXAIgesTrimFaceCreator::curveAlong(const VEXAIdentifier& coedge) const
{
    const VEXAIdentifier edge = source_.get(&Source::GetEdgeFromCoedge, coedge);
    const VEXAIdentifier curve = source_.get(&Source::GetCurveFromEdge, edge);
    if (!curve.IsValid())
        return {};
    const VEXABaseCurve3DHandle base = VEXAIgesCurveImporter::makeToolkitCurve(source_.geometry(), curve);
    if (runsAlongCurve(coedge, edge))
        return base;
    // The linear map has factor -1 and offset 0, which negates the parameter and so turns the
    // direction of travel around while the shape stays the same.
    return VEXACurve3D::Create(base, Gk_LinMap(-1, 0));
}

bool VEXAIgesTrimFaceCreator::addParametricCurve(const VEXAIdentifier& coedge,
                                                 iges_compcur_102& composite) const
{
    const VEXAIdentifier curve = source_.get(&Source::GetPCurveFromCoedge, coedge);
    // Unlike in model space, a pole gets no exception here: a coedge without a parameter curve
    // makes the loop incomplete.
    if (!curve.IsValid())
        return false;
    VEXAIgesPCurveImporter importer(source_.geometry(), curve, uvMap_,
                                    source_.domain(&Source::GetCoedgeDomain, coedge),
                                    source_.sense(&Source::GetCoedgeSense, coedge));
    (void)importer.convert();
    composite.addCurve(importer.getCurve());
    return importer.getCurve().IsValid();
}
