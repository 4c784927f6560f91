/// \file
/// The tests of a loop's two chains of curves, and the repair of their order.

#include "Building.h"
#include "SurfaceParameters.h"
#include "entities/iges_bsplinecrv_126.h"
#include "file/IGES_Def.h"
#include "file/iges_read_passes.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "toolkit/geometry/VEXACurveSequencer.h"
#include "topology/IGES_LoopTag.h"

#include <cmath>

namespace {

using Curves = IGES_LoopTag::Curves;

// These do not scale with the file's unit.
constexpr double kLeastTolerance = 1e-4;
// Starting value for a gap that has yet to be measured. It lies above kWidestGapOfSingleCurve, so
// a lone entry without a curve tag, which leaves it untouched, fails in checkModelChain.
constexpr double kUnmeasuredGap = 1000.0;
constexpr double kWidestGapOfSingleCurve = 1.0;
constexpr double kFarFromSurface = 161.0;

// Multiples of the closure tolerance.
constexpr double kSequencingFactor = 5;
constexpr double kClosedChainFactor = 25;
constexpr double kTwoChainsFactor = 50;

// In the surface's parameters.
constexpr double kUvSequencingTolerance = 1e-5;
constexpr double kUvTwoChainsGap = 1e-4;
constexpr double kUvRelativeTolerance = 1e-6;
constexpr double kUMargin = 0.001;
constexpr double kVMargin = 0.002;
constexpr double kPeriodTolerance = 0.01;

// The file's tolerance, but no less than kLeastTolerance. A file tolerance of 1e-6 gives 1e-4, so
// the sequencer reaches over 5e-4 and a closed chain may keep a gap of 2.5e-3.
double closureTolerance()
{
    return std::max(IGES_Def::tolerance, kLeastTolerance);
}

template <class Tag>
auto startOf(const Tag& curve)
{
    return curve.eval(curve.getDomain().low());
}

template <class Tag>
auto endOf(const Tag& curve)
{
    return curve.eval(curve.getDomain().high());
}

/// Calls `visit` with each curve and the one after it, all the way round.
template <class Tag, class Visit>
void forEachJoint(const Curves& curves, Visit visit)
{
    // The ring must not be empty, because front() is read at once. A single curve is its own
    // successor, so its end is compared with its own start.
    const Tag* curve = Tag::getTagPointer(curves.front());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const Tag* next = Tag::getTagPointer(curves[iges::nextInRing(i, curves.size())]);
        // An entry of another tag type drops both joints that it takes part in, and the walk goes
        // on behind it.
        if (curve && next)
            visit(*curve, *next);
        curve = next;
    }
}

// Measures in model space how far apart two parameter points are. Both go through the surface's
// parameter map before the evaluation.
double distanceOnSurface(const IGES_SurfaceTag& surface, const VEXAPoint2D& a, const VEXAPoint2D& b)
{
    const iges::ParameterMap map = iges::parameterMapOf(surface);
    return surface.eval(map.apply(a)).DistanceTo(surface.eval(map.apply(b)));
}

// A chain may end at other parameters than it began and still come back to the same place on the
// surface. The sequencer's points carry the parameters in x and y, so z is dropped.
bool closesOverSeam(const crvChain& chain, const IGES_SurfaceTag* surface, double tolerance)
{
    const auto uv = [](const VEXAPoint3D& point) { return VEXAPoint2D(point.x(), point.y()); };
    return surface && distanceOnSurface(*surface, uv(chain.startPt()), uv(chain.endPt())) <= tolerance;
}

/// Whether nothing but specks would be lost with the chains after the first.
bool firstChainIsAll(const VEXACurveSequencer& sequencer, double tolerance)
{
    for (int index = 1; const crvChainHandle chain = sequencer.getChain(index); ++index)
        if (chain->length() > tolerance)
            return false;
    return true;
}

/// The first link that is shorter than the tolerance and yet a true curve; -1 when there is none.
int firstShortLink(const crvChain& chain, double tolerance)
{
    for (int link = 0; const auto curve = chain.getLinkCurve(link); ++link) {
        const double length = chain.getLinklength(link);
        const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(curve);
        if (length >= tolerance || !tag)
            continue;
        // A short link is passed over when it is a circular arc longer than FuzzPos, or when it is
        // degenerate within the tolerance; the search then goes on with the next link.
        const bool arc = tag->igesTypeId() == IGES_CurveTag::CircularArc && length > Gk_Def::FuzzPos;
        if (!arc && !iges_is_degenerate_curve(tag->getCurve(), tolerance))
            return link;
    }
    return -1;
}

// The sequencer may have reversed curves while ordering them. Their directions are put back first,
// so that the given order is returned with the directions it came with.
Curves givenOrder(VEXACurveSequencer& sequencer, Curves given)
{
    sequencer.resetCrvDir();
    return given;
}

/// The order for curves that do not close: the sequencer's if that is one chain, or two that nearly
/// meet; else the given order and directions.
Curves bestOpenOrder(VEXACurveSequencer& sequencer, int chains, double widestGap, Curves given)
{
    if (chains == 1 || (chains == 2 && sequencer.getGap() <= widestGap))
        return sequencer.getFlatSeq(0, chains);
    return givenOrder(sequencer, std::move(given));
}

// For points on one line the longest distance is the sum of the other two, and the expression is
// zero. Distances 1, 2 and 3 give 6 - 6 = 0, while 3, 4 and 5 give 12 - 10 = 2.
bool arePointsCollinear(const VEXAPoint2D& a, const VEXAPoint2D& b, const VEXAPoint2D& c)
{
    const double ab = a.DistanceTo(b), bc = b.DistanceTo(c), ac = a.DistanceTo(c);
    return ab + bc + ac - 2 * std::max({ab, bc, ac}) < IGES_Def::geomtolerance;
}

/// The length of a line along the surface's seam; nothing for a B-spline surface that has no seam.
std::optional<double> seamLengthOf(const IGES_SurfaceTag* surface)
{
    // Zero differs from nothing here: the caller still compares its lines with it, and then finds
    // those whose start and end lie within kPeriodTolerance of each other.
    if (!surface || surface->igesTypeId() != IGES_SurfaceTag::BSpline || !surface->isDefined())
        return 0.0;
    const Gk_BaseSurface3Handle geometry = surface->getGkSurface();
    if (!geometry->isUPeriodic() && !geometry->isVPeriodic())
        return std::nullopt;
    const Gk_Domain range = iges::parameterBoundsOf(*surface)[geometry->isUPeriodic() ? 0 : 1];
    return range.end() - range.start();
}

bool holdsControlPoints(const VEXABox2D& box, const VEXABSplineDef2D& spline)
{
    VEXABox2D hull;
    for (const VEXAWeightPoint2D& point : spline.controlPoints())
        hull.extend(point.GetCoords());
    return spline.isDefined() && box.isContained(hull);
}

} // namespace

// Tests the model curves as a closed ring and may replace them with a better order. An empty list
// passes. The ends are filled only for a chain of several curves that is kept as given; otherwise
// they come back empty.
bool IGES_LoopTag::checkModelChain(Curves& curves, CurveEnds& ends) const
{
    bool good = true;
    double gap = kUnmeasuredGap;
    ends.clear();
    if (curves.size() == 1) {
        // A lone curve has no order to correct, so it is asked to close itself, and the gap
        // reported back decides.
        if (IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(curves.front()))
            curve->ensureClosed(Gk_Def::FuzzSnap, gap);
        good = gap <= kWidestGapOfSingleCurve;
    } else if (!curves.empty()) {
        curves = correctThreeDCurveSequence(std::move(curves), good, gap, &ends);
    }
    return good;
}

// Containment comes first: curves that leave the surface's range fail without being sequenced. A
// single curve is judged by containment alone, and its closure is not tested here.
bool IGES_LoopTag::checkParameterChain(Curves& curves) const
{
    bool good = is2dLoopCntdInSrf(curves);
    if (good && curves.size() > 1)
        curves = correctTwoDCurveSequence(std::move(curves), good);
    return good;
}

// Measures the widest gap between each curve's end and the next one's start, and sees whether some
// next curve would fit better reversed. The result speaks of the gap alone; the caller must look
// at the sense as well.
bool IGES_LoopTag::is3dLoopClosed(const Curves& curves, double tolerance, double& gap, bool& senseGood,
                                  CurveEnds* ends) const
{
    senseGood = true;
    if (ends)
        ends->clear();
    if (curves.empty())
        return false;
    const std::size_t count = curves.size();
    CurveEnds found(ends ? count : 0);
    std::size_t joints = 0;
    // The end of a curve that the joint before has found already.
    const IGES_CurveTag* endFoundOf = nullptr;
    VEXAPoint3D foundEnd;
    // Distances are compared squared, and a root is taken only where a distance is wanted: the rounded
    // root never reverses an order, and only ties it where the flag below looks at the distances.
    double widestSquared = -1.0;
    // Each end is evaluated once where possible: the end of the next curve, needed for the sense
    // test, is kept and used again when that curve becomes the current one.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t after = iges::nextInRing(i, count);
        const IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(curves[i]);
        const IGES_CurveTag* next = IGES_CurveTag::getTagPointer(curves[after]);
        if (!curve || !next)
            continue;
        const VEXAPoint3D end = curve == endFoundOf ? foundEnd : endOf(*curve);
        const VEXAPoint3D start = startOf(*next);
        if (ends) {
            found[i].second = end;
            found[after].first = start;
            ++joints;
        }
        const double toStartSquared = (end - start).SquaredLength();
        widestSquared = std::max(widestSquared, toStartSquared);
        // A joint without a gap cannot be improved by turning the next curve, and a single curve
        // has no other to compare with.
        if (toStartSquared == 0 || count == 1)
            continue;
        foundEnd = endOf(*next);
        endFoundOf = next;
        // If a curve ends at (0,0,0) and the next runs from (5,0,0) to (1,0,0), the squares are 25
        // and 1. The far end is nearer, 5 against 1, so the sense is not good.
        if (const double toEndSquared = (end - foundEnd).SquaredLength(); toStartSquared > toEndSquared) {
            const double toStart = std::sqrt(toStartSquared), toEnd = std::sqrt(toEndSquared);
            // One flag serves the whole chain: a later tie sets it again.
            if (toStart > toEnd)
                senseGood = Gk_Func::equal(toStart, toEnd);
        }
    }
    // Without a single measured joint the gap is -1, which passes the tolerance test below.
    gap = widestSquared < 0 ? -1.0 : std::sqrt(widestSquared);
    // Only a chain of tags all round has met every start and every end.
    if (ends && joints == count)
        *ends = std::move(found);
    return Gk_Func::lesseq(gap, tolerance);
}

// Joints are compared in parameters first, and the surface is evaluated only for those that do not
// meet there. The gap is thus a model-space distance, or -1 when every joint meets in parameters.
bool IGES_LoopTag::is2dLoopClosed(const Curves& curves, double tolerance, double& gap) const
{
    if (curves.empty())
        return false;
    gap = -1.0;
    const IGES_SurfaceTag* surface = surfaceTag();
    const Gk_Span bounds = surface ? iges::parameterBoundsOf(*surface) : Gk_Span();
    if (!surface || std::min(bounds.u().length(), bounds.v().length()) <= Gk_Def::FuzzReal)
        return false;
    forEachJoint<IGES_PCurveTag>(curves, [&](const IGES_PCurveTag& curve, const IGES_PCurveTag& next) {
        const VEXAPoint2D end = endOf(curve), start = startOf(next);
        const auto meets = [&](int axis) {
            // The tolerance follows the range of each direction: a range 100 long allows a
            // difference of 1e-4, a range of 1 only 1e-6.
            return Gk_Func::equal(end[axis], start[axis], kUvRelativeTolerance * bounds[axis].length());
        };
        if (!meets(0) || !meets(1))
            gap = std::max(gap, distanceOnSurface(*surface, end, start));
    });
    return Gk_Func::lesseq(gap, tolerance);
}

// Tests every trimming curve against the surface's parameter range, widened by a small margin on
// each side. An empty loop or a missing surface fails, while an entry that is no parameter curve
// passes.
bool IGES_LoopTag::is2dLoopCntdInSrf(const Curves& curves) const
{
    if (curves.empty() || !surfaceTag())
        return false;
    const Gk_Span bounds = iges::parameterBoundsOf(*surfaceTag());
    const VEXABox2D range({bounds.u().low() - kUMargin, bounds.v().low() - kVMargin},
                          {bounds.u().high() + kUMargin, bounds.v().high() + kVMargin});
    return std::ranges::all_of(curves, [&](const auto& curve) {
        const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(curve);
        if (!tag)
            return true;
        // A spline lies within its control points, and those are far quicker to test. Most trimming
        // curves hold their spline whole, and it is read where it is.
        const VEXABSplineDef2D* whole = tag->wholeSpline();
        if (whole ? holdsControlPoints(range, *whole)
                  : holdsControlPoints(range, tag->bspline(tag->getDomain())))
            return true;
        VEXABox2D box;
        // Control points may lie outside the range though the curve stays inside, so a failed
        // quick test is followed by the curve's own box. A curve whose box cannot be computed
        // counts as contained.
        return tag->GetBoundingBox(tag->getDomain(), box).IsFailure() || range.isContained(box);
    });
}

// Looks for degree-1 splines that suggest a loop running back over itself: either at least three
// of them with all their starts on one line, or, among other curves, one that is as long as the
// seam length.
bool IGES_LoopTag::is2DLoopContainsOverlappingCurve(const Curves& curves) const
{
    if (curves.size() == 1)
        return false;
    std::vector<const IGES_PCurveTag*> straight;
    for (const auto& curve : curves) {
        const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(curve);
        const auto* spline = tag ? iges::entityAs<iges_bsplinecrv_126>(tag->getCurve()) : nullptr;
        if (spline && spline->getDegree() == 1)
            straight.push_back(tag);
    }

    // Each run of three successive starts is tested, and one that is off the line ends the search.
    bool collinear = straight.size() >= 3;
    for (std::size_t k = 2; collinear && k < straight.size(); ++k)
        collinear =
            arePointsCollinear(startOf(*straight[k - 2]), startOf(*straight[k - 1]), startOf(*straight[k]));
    // With straight curves only, collinearity has already decided; the seam is compared only in a
    // loop that mixes straight and other curves.
    if (collinear || straight.empty() || straight.size() == curves.size())
        return collinear;

    const std::optional<double> seam = seamLengthOf(surfaceTag());
    return seam && std::ranges::any_of(straight, [&](const IGES_PCurveTag* line) {
               return Gk_Func::equal(startOf(*line).DistanceTo(endOf(*line)), *seam, kPeriodTolerance);
           });
}

// Keeps the given order if it closes within the reach and no curve wants turning. Otherwise the
// sequencer builds chains, and the result is its order or the given one, with `good` telling
// whether the loop may be used.
Curves IGES_LoopTag::correctThreeDCurveSequence(Curves curves, bool& good, double& gap, CurveEnds* ends) const
{
    const double tolerance = closureTolerance();
    const double reach = kSequencingFactor * tolerance;
    bool senseGood = true;
    if (ends)
        ends->clear();
    // If `good` is false on entry, nothing is measured and `gap` keeps the caller's value.
    const bool closed = good && is3dLoopClosed(curves, tolerance, gap, senseGood, ends);
    // The reach is five times the closure tolerance, so a gap of 0.004 is accepted at a tolerance
    // of 0.001. A reversed curve fails even when the gap is small.
    good = (closed || gap <= reach) && senseGood;
    if (good)
        return curves;
    // The sequencer may turn curves, even where it gives the order back.
    if (ends)
        ends->clear();

    VEXACurveSequencer sequencer(curves, reach);
    const int chains = sequencer.order();
    gap = sequencer.getGap();
    if (chains < 1)
        return curves;
    const crvChainHandle first = sequencer.getChain(0);
    // A closed first chain is taken alone, provided that what the other chains hold is no longer
    // than the reach. Otherwise real curves would be lost, and the given order is restored with
    // `good` false.
    if (first->closed() && gap <= kClosedChainFactor * tolerance) {
        good = firstChainIsAll(sequencer, reach);
        return good ? sequencer.getFlatSeq(0, 1) : givenOrder(sequencer, std::move(curves));
    }
    // Only a single chain that did not qualify above is searched for a short link. If one is
    // found, the sequence is built around its index and counts as good.
    if (const int link = chains == 1 ? firstShortLink(*first, reach) : -1; link >= 0) {
        good = true;
        return sequencer.getPosCurve(0, 1, link);
    }
    // The order may be improved here, but `good` stays false, so the caller still learns that the
    // loop does not close.
    return bestOpenOrder(sequencer, chains, kTwoChainsFactor * tolerance, std::move(curves));
}

Curves IGES_LoopTag::correctTwoDCurveSequence(Curves curves, bool& good) const
{
    const double reach = kSequencingFactor * closureTolerance();
    double gap = kUnmeasuredGap;
    // The gap is measured on the surface, hence the model-space reach. A loop that closes can
    // still fail, when its straight curves overlap.
    if (is2dLoopClosed(curves, closureTolerance(), gap) || gap <= reach) {
        good = !is2DLoopContainsOverlappingCurve(curves);
        return curves;
    }

    good = false;
    // From here the chains are built in the surface's parameters, so the sequencer gets a
    // parameter tolerance and not the reach.
    VEXACurveSequencer sequencer(curves, kUvSequencingTolerance);
    const int chains = sequencer.order();
    if (chains < 1)
        return curves;
    const crvChainHandle first = sequencer.getChain(0);
    // The ends of the first chain may meet in parameters or only on the surface, across a seam;
    // the latter is a model-space distance and uses the reach again.
    if (first->closed() || closesOverSeam(*first, surfaceTag(), reach)) {
        good = firstChainIsAll(sequencer, kUvSequencingTolerance);
        return good ? sequencer.getFlatSeq(0, 1) : givenOrder(sequencer, std::move(curves));
    }
    return bestOpenOrder(sequencer, chains, kUvTwoChainsGap, std::move(curves));
}

// A coarse test for B-spline surfaces: the start of each curve is projected onto the surface and
// must come back within kFarFromSurface. The rest of the curve is not looked at, and other
// surfaces pass.
bool IGES_LoopTag::are3dCurvesLyingOnSurface(const Curves& curves) const
{
    const IGES_SurfaceTag* surface = surfaceTag();
    if (!surface || surface->igesTypeId() != IGES_SurfaceTag::BSpline || !surface->isDefined())
        return true;
    return std::ranges::all_of(curves, [&](const auto& curve) {
        const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(curve);
        return !tag ||
               surface->eval(surface->invert(startOf(*tag))).DistanceTo(startOf(*tag)) <= kFarFromSurface;
    });
}
