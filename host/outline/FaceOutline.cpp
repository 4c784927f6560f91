#include "host/outline/FaceOutline.h"

#include "host/outline/Reframing.h"
#include "host/outline/SeamCutter.h"

#include <algorithm>

namespace host {
namespace {

/// A face may overlap itself by this part of a period: files close their seams no better.
constexpr double kSeamSlack = 2e-3;

Gk_Domain extentOf(const VEXABox2D& box, int axis)
{
    return {box.minimum()[axis], box.maximum()[axis]};
}

/// An edge that strays over the seam it follows, as it does near a pole, must not make a face of its own.
void dropSplinters(std::vector<FaceOutline::Region>& regions)
{
    constexpr double kSplinter = 1e-4;
    if (regions.size() < 2)
        return;
    double whole = 0;
    for (const FaceOutline::Region& region : regions)
        whole += region.front().signedArea();
    const double least = kSplinter * whole / static_cast<double>(regions.size() - 1);
    std::erase_if(regions,
                  [&](const FaceOutline::Region& region) { return region.front().signedArea() < least; });
}

/// How often the body's loops use the edge forwards, less how often backwards: 0 where its faces pair it off.
int balanceOf(const Body& body, int edge)
{
    int balance = 0;
    const auto count = [&](const SmallList<Shell>& shells) {
        for (const Shell& shell : shells)
            for (const Face& face : shell.faces)
                for (const Loop& loop : face.loops)
                    for (const Coedge& coedge : loop.coedges)
                        if (coedge.edge == edge)
                            balance += coedge.forward ? 1 : -1;
    };
    for (const Lump& lump : body.lumps)
        count(lump.shells);
    count(body.sheets);
    return balance;
}

/// Finds the side of the loops that the face lies on, and brings it into one period of its surface.
class Outliner {
public:
    Outliner(const Body& body, const Face& face, const SurfaceChart& chart, LoopSense sense,
             std::vector<TracedLoop> loops)
        : body_(body), face_(face), chart_(chart), sense_(sense)
    {
        for (TracedLoop& loop : loops)
            (loop.winds() ? rings_ : holes_).push_back(std::move(loop));
    }

    void build(FaceOutline& outline)
    {
        const bool shapeTells = rings_.empty() ? findOuterLoop() : orientRings();
        const TracedLoop& main = !rings_.empty() ? rings_.front() : outer_ ? *outer_ : holes_.front();
        outline.outerLoop = main.source;
        if (shapeTells)
            outline.foundSense = main.reversed == (sense_ == LoopSense::MaterialRight)
                                     ? LoopSense::MaterialLeft
                                     : LoopSense::MaterialRight;
        orientHoles();
        if (chart_.period(0) == 0 && chart_.period(1) == 0) {
            // Poles alone can close a surface, and then the face may be all of it but its holes.
            holes_.insert(holes_.begin(),
                          outer_ ? std::move(*outer_) : rectangleLoop({chart_.range(0), chart_.range(1)}));
            outline.regions.push_back(std::move(holes_));
            return;
        }
        const VEXABox2D box = gatherLoops();
        const Gk_Span cell(cellRange(0, box), cellRange(1, box));
        if (cell.isDegenerate())
            return;
        outline.regions = regionsIn(cell, box);
        for (const int axis : kAxes)
            if (chart_.period(axis) > 0)
                moveSeam(outline, axis, cell[axis]);
    }

private:
    /// A seam edge that is not on this chart's seam goes there and back, and encloses nothing.
    [[nodiscard]] bool isSlit(const TracedLoop& loop, double area) const
    {
        const VEXABox2D box = loop.box();
        // Towards a pole, the least distance between the two sides is a wide angle.
        if (const auto& poles = chart_.poles(); poles.size() == 2) {
            const int across = 1 - poles.front().axis;
            const double height = chart_.range(across).length();
            if (extentOf(box, across).length() > (1 - kSeamSlack) * height)
                return std::abs(area) <= kSeamSlack * height * chart_.period(1 - across);
        }
        return std::abs(area) <= 1e-5 * box.diagonal() * box.diagonal();
    }

    /// The largest loop is the outer one, unless the face is all of a boundless surface but its holes.
    /// True when that did not depend on the loop's direction.
    bool findOuterLoop()
    {
        // The first of the largest, as max_element finds it.
        auto loop = holes_.begin();
        double largest = loop->signedArea();
        for (auto other = std::next(loop); other != holes_.end(); ++other)
            if (const double area = other->signedArea(); std::abs(largest) < std::abs(area)) {
                loop = other;
                largest = area;
            }
        if (chart_.isBoundless()) {
            const bool isEverything =
                std::abs(largest) > (1 - kSeamSlack) * chart_.range(0).length() * chart_.range(1).length();
            if (isSlit(*loop, largest) || (largest < 0 && sense_ != LoopSense::Unknown && !isEverything))
                return false;
        }
        outer_ = std::move(*loop);
        holes_.erase(loop);
        if (largest < 0)
            outer_->reverse();
        return !chart_.isBoundless();
    }

    void orientHoles()
    {
        for (TracedLoop& hole : holes_)
            if (hole.signedArea() > 0)
                hole.reverse();
    }

    [[nodiscard]] int ringAxis() const { return rings_.front().winding.x() != 0 ? 0 : 1; }
    [[nodiscard]] double levelOf(const TracedLoop& ring) const
    {
        return centreOf(ring.box())[1 - ringAxis()];
    }
    [[nodiscard]] bool hasMaterialAbove(const TracedLoop& ring) const
    {
        return ringAxis() == 0 ? ring.winding.x() > 0 : ring.winding.y() < 0;
    }
    void putMaterial(TracedLoop& ring, bool above) const
    {
        if (hasMaterialAbove(ring) != above)
            ring.reverse();
    }

    /// Two rings that both have the band above them, or both below, disagree: one of their circles was
    /// given backwards. The one to follow is then that whose edges pair off in the body, where the
    /// other's do not; otherwise the first.
    [[nodiscard]] std::size_t guidingRing() const
    {
        const auto pairsOff = [&](const TracedLoop& ring) {
            return ring.source != kNone &&
                   std::ranges::all_of(face_.loops[ring.source].coedges, [&](const Coedge& coedge) {
                       return balanceOf(body_, coedge.edge) == 0;
                   });
        };
        const bool disagree =
            rings_.size() == 2 && hasMaterialAbove(rings_[0]) == hasMaterialAbove(rings_[1]);
        return disagree && !pairsOff(rings_[0]) && pairsOff(rings_[1]) ? 1 : 0;
    }

    /// Loops round the surface bound a band between them, or one alone a cap. True when their
    /// directions had no say in that.
    bool orientRings()
    {
        const int across = 1 - ringAxis();
        if (rings_.size() == 1) {
            const bool onePole = chart_.poles().size() == 1;
            if (onePole)
                putMaterial(rings_.front(), chart_.poles().front().level > levelOf(rings_.front()));
            return onePole;
        }
        const double period = chart_.period(across);
        if (period > 0) {
            // Of the two bands on a torus, take the one that the guiding ring has on its left.
            const std::size_t guide = guidingRing();
            const double direction = hasMaterialAbove(rings_[guide]) ? 1 : -1;
            const double target = levelOf(rings_[guide]) + direction * (0.5 + kSeamSlack) * period;
            for (std::size_t i = 0; i < rings_.size(); ++i) {
                if (i == guide)
                    continue;
                VEXAPoint2D offset;
                offset[across] = period * std::round((target - levelOf(rings_[i])) / period);
                rings_[i].transform(shiftBy(offset));
            }
        }
        std::vector<std::pair<double, std::size_t>> levels;
        for (std::size_t i = 0; i < rings_.size(); ++i)
            levels.emplace_back(levelOf(rings_[i]), i);
        std::ranges::sort(levels);
        for (std::size_t i = 0; i < levels.size(); ++i)
            putMaterial(rings_[levels[i].second], i % 2 == 0);
        return period == 0;
    }

    /// Brings the holes into the period of the loops around them, and gives the box of those.
    VEXABox2D gatherLoops()
    {
        VEXABox2D box = outer_ ? outer_->box() : VEXABox2D();
        for (const TracedLoop& ring : rings_)
            box.extend(ring.box());
        if (box.isEmpty())
            std::erase_if(holes_, [this](const TracedLoop& hole) { return isSlit(hole, hole.signedArea()); });
        else
            for (TracedLoop& hole : holes_)
                if (const VEXABox2D holeBox = hole.box(); !box.isContained(holeBox))
                    hole.transform(shiftBy(chart_.periodsBetween(centreOf(holeBox), centreOf(box))));
        return box;
    }

    /// True when the face goes all the way round the surface without a seam of its own.
    [[nodiscard]] bool wraps(int axis) const { return !outer_ && (rings_.empty() || axis == ringAxis()); }

    /// One period where the surface is closed; otherwise as far as the face reaches.
    [[nodiscard]] Gk_Domain cellRange(int axis, const VEXABox2D& box) const
    {
        const double period = chart_.period(axis);
        Gk_Domain extent = extentOf(box, axis);
        if (period > 0) {
            const double start = wraps(axis) ? quietestSeam(axis) : seamAround(axis, extent);
            return {start, start + period};
        }
        if (box.isEmpty())
            return chart_.range(axis);
        if (rings_.size() == 1) {
            const bool above = hasMaterialAbove(rings_.front());
            const auto pole = std::ranges::find_if(chart_.poles(), [&](const SurfaceChart::Pole& p) {
                return (p.level > extent.middle()) == above;
            });
            if (pole != chart_.poles().end())
                extent.extend(pole->level);
            else if (face_.span[axis].isFinite())
                extent.extend(above ? face_.span[axis].high() : face_.span[axis].low());
        }
        return extent;
    }

    /// The surface's own seam if the face keeps clear of it; otherwise one opposite the face.
    [[nodiscard]] double seamAround(int axis, const Gk_Domain& extent) const
    {
        const Gk_Domain& own = chart_.range(axis);
        const double period = chart_.period(axis);
        const double start = own.equivalentNear(own.middle(), extent.middle()) - period / 2;
        const double overhang = std::max(start - extent.low(), extent.high() - start - period);
        // Moving the seam of a spline rewrites its net, which a little overhang is not worth.
        const bool isSpline = chart_.surface()->GetGkSurfaceType3() == Gk_SurfaceType3::BSpline;
        if (overhang <= (isSpline ? kSeamSlack : Gk_Def::FuzzPos) * period)
            return start;
        return extent.length() > (1 + kSeamSlack) * period ? extent.low() : extent.middle() - period / 2;
    }

    /// The place for a new seam that cuts the fewest edges and holes.
    [[nodiscard]] double quietestSeam(int axis) const
    {
        constexpr int kTrials = 12;
        const Gk_Domain& own = chart_.range(axis);
        std::vector<double> candidates{own.low()};
        std::vector<std::pair<Gk_Domain, int>> obstacles;
        for (const TracedLoop& ring : rings_)
            for (const Trace& trace : ring.traces) {
                obstacles.emplace_back(extentOf(trace.pcurve.boundingBox(), axis), 1);
                if (candidates.size() < kTrials)
                    candidates.push_back(trace.start()[axis]);
            }
        for (const TracedLoop& hole : holes_)
            obstacles.emplace_back(extentOf(hole.box(), axis), 3);
        for (int i = 1; i < kTrials; ++i)
            candidates.push_back(own.at(static_cast<double>(i) / kTrials));
        return *std::ranges::min_element(candidates, {}, [&](double seam) {
            int cuts = 0;
            for (const auto& [extent, weight] : obstacles)
                if (std::abs(own.equivalentNear(seam, extent.middle()) - extent.middle()) <
                    extent.length() / 2 - Gk_Def::FuzzPos * own.length())
                    cuts += weight;
            return cuts;
        });
    }

    std::vector<FaceOutline::Region> regionsIn(const Gk_Span& cell, const VEXABox2D& box)
    {
        const bool needsCut = !outer_ || std::ranges::any_of(kAxes, [&](int axis) {
            return chart_.period(axis) > 0 &&
                   extentOf(box, axis).length() > (1 + kSeamSlack) * chart_.period(axis);
        });
        std::vector<TracedLoop> loops = std::move(rings_);
        if (outer_)
            loops.push_back(std::move(*outer_));
        loops.insert(loops.end(), std::make_move_iterator(holes_.begin()),
                     std::make_move_iterator(holes_.end()));
        std::vector<FaceOutline::Region> regions;
        if (!needsCut) {
            regions.push_back(std::move(loops));
            return regions;
        }

        std::vector<TracedLoop> holes;
        for (TracedLoop& loop : cutAtSeams(loops, cell, chart_))
            (loop.signedArea() > 0 ? regions.emplace_back() : holes).push_back(std::move(loop));
        dropSplinters(regions);
        if (regions.empty() && box.isEmpty())
            regions.push_back({rectangleLoop(cell)});
        for (TracedLoop& hole : holes) {
            const VEXAPoint2D centre = centreOf(hole.box());
            const auto around = std::ranges::min_element(regions, {}, [&](const FaceOutline::Region& region) {
                return regions.size() == 1 ? 0 : region.front().box().squaredDistanceTo(centre);
            });
            if (around != regions.end())
                around->push_back(std::move(hole));
        }
        return regions;
    }

    /// Makes the cell the surface's own period.
    void moveSeam(FaceOutline& outline, int axis, const Gk_Domain& cell) const
    {
        const Gk_Domain& own = chart_.range(axis);
        VEXAPoint2D offset;
        offset[axis] = own.equivalentNear(cell.low(), own.low()) - cell.low();
        Gk_BiLinMap map = shiftBy(offset);
        if (!Gk_Func::equal(cell.low() + offset[axis], own.low(), Gk_Def::FuzzReal * own.length())) {
            const Reframed moved = withSeamAt(outline.surface, axis, cell.mapped({1, offset[axis]}));
            outline.surface = moved.surface;
            map.compose(moved.map, true);
        }
        for (FaceOutline::Region& region : outline.regions)
            for (TracedLoop& loop : region)
                loop.transform(map);
    }

    const Body& body_;
    const Face& face_;
    const SurfaceChart& chart_;
    LoopSense sense_;
    std::optional<TracedLoop> outer_;
    std::vector<TracedLoop> rings_; ///< The loops that go round the surface.
    std::vector<TracedLoop> holes_;
};

bool hasExtent(const Gk_Span& span)
{
    return span.isFinite() && !span.isDegenerate();
}

} // namespace

SurfaceChart FaceOutline::chart() const
{
    return tracedOn && tracedOn->surface() == surface ? *tracedOn : SurfaceChart(surface, size);
}

Gk_Span FaceOutline::spanOf(const Region& region) const
{
    VEXABox2D box;
    for (const TracedLoop& loop : region)
        box.extend(loop.box());
    const Gk_Span own = surface->principalSpan();
    const auto within = [&](int axis, bool periodic) {
        const Gk_Domain extent = extentOf(box, axis);
        if (!periodic)
            return Gk_Domain(own[axis].clamp(extent.low()), own[axis].clamp(extent.high()));
        return Gk_Domain(extent.low(), std::min(extent.high(), extent.low() + own[axis].length()));
    };
    return {within(0, surface->isUPeriodic()), within(1, surface->isVPeriodic())};
}

FaceOutline outlineOf(const Body& body, const Face& face, LoopSense sense)
{
    FaceOutline outline;
    outline.surface = face.surface;
    if (!face.surface || !face.surface->isDefined())
        return outline;
    outline.size = sizeOf(body, face);
    if (!(outline.size > 0) || !std::isfinite(outline.size))
        return outline;

    const SurfaceChart& chart = outline.tracedOn.emplace(face.surface, outline.size);
    std::vector<TracedLoop> loops;
    loops.reserve(std::max<std::size_t>(face.loops.size(), 1));
    for (std::size_t i = 0; i < face.loops.size(); ++i) {
        TracedLoop loop = traceLoop(body, face, face.loops[i], chart, sense);
        loop.source = static_cast<int>(i);
        if (!loop.traces.empty())
            loops.push_back(std::move(loop));
    }
    outline.complete = loops.size() == face.loops.size();
    if (face.loops.empty() && hasExtent(face.span))
        loops.push_back(rectangleLoop(face.span));
    if (loops.empty())
        return outline;
    Outliner(body, face, chart, sense, std::move(loops)).build(outline);

    const Reframed square = withSquareAxes(outline.surface);
    outline.surface = square.surface;
    for (FaceOutline::Region& region : outline.regions)
        for (TracedLoop& loop : region)
            loop.transform(square.map);
    if (!outline.surface->isDefined())
        outline.regions.clear();
    return outline;
}

LoopSense loopSenseOf(const Body& body, const Shell& shell)
{
    for (const Face& face : shell.faces) {
        // A face whose work outgrows its allowance tells nothing; its preparation reports it.
        LoopSense found = LoopSense::Unknown;
        if (withinAllowance(body, face,
                            [&] { found = outlineOf(body, face, LoopSense::MaterialLeft).foundSense; }) &&
            found != LoopSense::Unknown)
            return found;
    }
    return LoopSense::MaterialLeft;
}

} // namespace host
