#include "support/Measure.h"

#include "host/outline/FaceOutline.h"
#include "toolkit/geometry/CurveDefinitions.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {

using namespace host;

/// A Gauss rule on [-1, 1] as its nodes at or above 0 and their weights; each also stands for its mirror
/// image, so that the weight of a node at 0 is half its own.
using GaussRule = std::span<const std::array<double, 2>>;

constexpr std::array<double, 2> kFourPoints[] = {{0.3399810435848563, 0.6521451548625461},
                                                 {0.8611363115940526, 0.3478548451374538}};
constexpr std::array<double, 2> kThreePoints[] = {{0, 4.0 / 9}, {0.7745966692414834, 5.0 / 9}};

/// Calls `term(x, weight)` at the nodes of the rule from `from` to `to`.
template <class Term>
void gauss(double from, double to, Term term, GaussRule rule = kFourPoints)
{
    const double half = (to - from) / 2;
    for (const auto& [node, weight] : rule)
        for (const double side : {-1.0, 1.0})
            term(from + half * (1 + side * node), half * weight);
}

/// An amount of something, and the sum of its positions.
struct Mass {
    double amount = 0;
    VEXAPoint3D moment;

    void add(double part, const VEXAPoint3D& position)
    {
        amount += part;
        moment += part * position;
    }
    void add(const Mass& other, const VEXAMorph3D& placement, int dimension)
    {
        if (other.amount != 0)
            add(other.amount * std::pow(std::abs(placement.scaleFactor()), dimension),
                placement.mapPoint(other.moment / other.amount));
    }
};

struct Sums {
    int solids = 0;
    int faces = 0;
    int unsettledFaces = 0;
    double volume = 0;
    Mass area, wire, points;
    VEXAPoint3D areaVector;

    void add(const Sums& other, const VEXAMorph3D& placement)
    {
        const double scale = std::abs(placement.scaleFactor());
        solids += other.solids;
        faces += other.faces;
        unsettledFaces += other.unsettledFaces;
        volume += other.volume * scale * scale * scale;
        area.add(other.area, placement, 2);
        wire.add(other.wire, placement, 1);
        points.add(other.points, placement, 0);
        areaVector += placement.mapVector(other.areaVector) * scale;
    }
};

/// Where the surface folds over a line across `axis`, as a circle spun across its axis does there: its
/// normal vanishes, and the area about the line grows as the distance from it, not smoothly. A rule that
/// spans such a line converges slowly, so the grid is cut there. Points written to six or so digits leave
/// the line a little bent and the normal only nearly vanishing along it, which makes as sharp a bend.
std::vector<double> foldsOf(const Gk_BaseSurface3& surface, const Gk_Span& span, int axis)
{
    constexpr int kSamples = 128;
    constexpr int kNarrowings = 60;
    constexpr double kVanishing = 1e-6;
    const Gk_Domain& range = span[axis];
    const double across = span[1 - axis].at(0.43);
    const auto normalAt = [&](double t) {
        Gk_Flat3 flat;
        static_cast<void>(surface.eval(axis == 0 ? VEXAPoint2D(t, across) : VEXAPoint2D(across, t), &flat));
        return flat.du.VectorProduct(flat.dv).Length();
    };
    std::array<double, kSamples + 1> sizes{};
    for (int i = 0; i <= kSamples; ++i)
        sizes[i] = normalAt(range.at(static_cast<double>(i) / kSamples));
    const double largest = std::ranges::max(sizes);
    std::vector<double> folds;
    for (int i = 1; i < kSamples; ++i) {
        if (sizes[i] > sizes[i - 1] || sizes[i] >= sizes[i + 1])
            continue;
        // The size of the normal falls towards the fold and rises after it, so thirds close in on it.
        double low = range.at((i - 1.0) / kSamples), high = range.at((i + 1.0) / kSamples);
        for (int k = 0; k < kNarrowings; ++k) {
            const double third = (high - low) / 3;
            if (normalAt(low + third) < normalAt(high - third))
                high -= third;
            else
                low += third;
        }
        if (const double fold = (low + high) / 2; normalAt(fold) <= kVanishing * largest)
            folds.push_back(fold);
    }
    return folds;
}

/// Parameters that cut the range into pieces on which the surface is smooth: every break of its knots,
/// since a rule across one sees a bend, and at least a few.
std::vector<double> coarseGridOf(const Gk_BaseSurface3& surface, const Gk_Span& span, int axis)
{
    constexpr std::size_t kFewest = 4;
    const Gk_Domain& range = span[axis];
    const auto curve = surface.isoCurve(axis == 0, span[1 - axis].at(0.43), range);
    std::vector<double> breaks =
        curve && curve->isDefined() ? curve->breaks(range) : std::vector{range.low(), range.high()};
    if (const std::vector<double> folds = foldsOf(surface, span, axis); !folds.empty()) {
        breaks.insert(breaks.end(), folds.begin(), folds.end());
        std::ranges::sort(breaks);
    }
    if (surface.isAnalytic() && breaks.size() > 1)
        return breaks;
    if (breaks.size() < 2)
        breaks = {range.low(), range.high()};
    const std::size_t pieces = breaks.size() - 1;
    const std::size_t parts = (kFewest + pieces - 1) / pieces;
    std::vector<double> grid;
    for (std::size_t i = 0; i < pieces; ++i)
        for (std::size_t k = 0; k < parts; ++k)
            grid.push_back(std::lerp(breaks[i], breaks[i + 1], static_cast<double>(k) / parts));
    grid.push_back(breaks.back());
    return grid;
}

/// The coarse grid with each piece cut into `fineness` equal parts.
std::vector<double> gridOf(const Gk_BaseSurface3& surface, const Gk_Span& span, int axis, int fineness)
{
    const std::vector<double> coarse = coarseGridOf(surface, span, axis);
    std::vector<double> grid;
    for (std::size_t i = 0; i + 1 < coarse.size(); ++i)
        for (int k = 0; k < fineness; ++k)
            grid.push_back(std::lerp(coarse[i], coarse[i + 1], static_cast<double>(k) / fineness));
    grid.push_back(coarse.back());
    return grid;
}

/// How finely a face is integrated: each piece of either integral is cut into `parts` equal parts, and each
/// part takes the rule.
struct Fineness {
    int parts = 1;
    GaussRule rule = kFourPoints;
};

/// The integral of f over a region is that of F dv along its boundary, where F is f integrated in u.
class RegionIntegral {
public:
    RegionIntegral(const FaceOutline& outline, const FaceOutline::Region& region, double side,
                   const VEXAPoint3D* apex, Fineness fineness, Sums& sums)
        : surface_(*outline.surface), side_(side), apex_(apex), fineness_(fineness), sums_(sums)
    {
        const Gk_Span span = outline.spanOf(region);
        for (const int axis : kAxes)
            grid_[axis] = gridOf(surface_, span, axis, fineness.parts);
    }

    void add(const TracedLoop& loop)
    {
        VEXAPoint2D last = loop.traces.back().end();
        for (const Trace& trace : loop.traces) {
            add(straightLine(last, trace.start()));
            add(trace.pcurve);
            last = trace.end();
        }
    }

private:
    [[nodiscard]] int cellOf(const VEXAPoint2D& uv, int axis) const
    {
        return static_cast<int>(std::ranges::upper_bound(grid_[axis], uv[axis]) - grid_[axis].begin());
    }

    void add(const VEXABSplineDef2D& curve)
    {
        const std::vector<double> breaks = VEXABSCurveDef2D(curve).breaks(curve.domain());
        const int parts = (breaks.size() <= 4 && curve.degree() > 1 ? 2 : 1) * fineness_.parts;
        for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
            const Gk_Domain piece(breaks[i], breaks[i + 1]);
            for (int k = 0; k < parts; ++k)
                addPart(curve, piece.at(static_cast<double>(k) / parts), piece.at((k + 1.0) / parts));
        }
    }

    /// The surface may bend sharply at a line of the grid, where its knots lie, so a part of the curve is
    /// cut at every line that it crosses, and the rule taken on each piece between.
    void addPart(const VEXABSplineDef2D& curve, double from, double to)
    {
        const std::vector<double> cuts = cutsOf(curve, from, to);
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
            gauss(
                cuts[i], cuts[i + 1],
                [&](double t, double weight) {
                    VEXACurveDerivatives2D derivatives;
                    const VEXAPoint2D uv = curve.eval(t, &derivatives);
                    addStrip(uv, weight * derivatives.first.y());
                },
                fineness_.rule);
    }

    /// `from`, `to` and between them, in order, where the curve crosses the lines of the grid that lie
    /// clearly between the values at its ends. The curve meets them in the order of their values from
    /// its start, so each is sought beyond the last; where it turns back, the cuts are sorted.
    [[nodiscard]] std::vector<double> cutsOf(const VEXABSplineDef2D& curve, double from, double to) const
    {
        std::vector<double> cuts{from};
        const VEXAPoint2D start = curve.eval(from);
        const VEXAPoint2D end = curve.eval(to);
        for (const int axis : kAxes) {
            const std::span<const double> lines = linesBetween(start[axis], end[axis], axis);
            double beyond = from;
            const auto cutAt = [&](double line) {
                beyond = crossing(curve, axis, line, beyond, to);
                cuts.push_back(beyond);
            };
            if (start[axis] < end[axis])
                std::ranges::for_each(lines, cutAt);
            else
                std::for_each(lines.rbegin(), lines.rend(), cutAt);
        }
        cuts.push_back(to);
        std::ranges::sort(cuts);
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        return cuts;
    }

    /// The lines of the grid that lie clearly between two values of the axis, in increasing order.
    [[nodiscard]] std::span<const double> linesBetween(double one, double other, int axis) const
    {
        const std::vector<double>& grid = grid_[axis];
        const double margin = 1e-9 * (grid.back() - grid.front());
        const auto first = std::ranges::upper_bound(grid, std::min(one, other) + margin);
        const auto last = std::ranges::lower_bound(grid, std::max(one, other) - margin);
        return first < last ? std::span<const double>(first, last) : std::span<const double>();
    }

    /// Where the curve meets the line at `value` of the axis, between two parameters on either side.
    static double crossing(const VEXABSplineDef2D& curve, int axis, double value, double from, double to)
    {
        constexpr int kHalvings = 52;
        const bool belowAtFrom = curve.eval(from)[axis] < value;
        for (int i = 0; i < kHalvings; ++i) {
            const double middle = (from + to) / 2;
            ((curve.eval(middle)[axis] < value) == belowAtFrom ? from : to) = middle;
        }
        return (from + to) / 2;
    }

    void addStrip(const VEXAPoint2D& end, double width)
    {
        const std::vector<double>& grid = grid_[0];
        for (std::size_t i = 0; width != 0 && i + 1 < grid.size() && grid[i] < end.x(); ++i)
            gauss(
                grid[i], std::min(grid[i + 1], end.x()),
                [&](double u, double weight) {
                    Gk_Flat3 flat;
                    const VEXAPoint3D point = surface_.eval({u, end.y()}, &flat);
                    const VEXAPoint3D normal = flat.du.VectorProduct(flat.dv);
                    sums_.area.add(normal.Length() * weight * width, point);
                    sums_.areaVector += normal * (side_ * weight * width);
                    if (apex_)
                        sums_.volume += (point - *apex_).Dot(normal) * side_ * weight * width / 3;
                },
                fineness_.rule);
    }

    const Gk_BaseSurface3& surface_;
    double side_;             ///< -1 where the face is turned against its surface.
    const VEXAPoint3D* apex_; ///< Of the cones whose volumes add up to a solid's; null for a sheet.
    Fineness fineness_;
    Sums& sums_;
    std::array<std::vector<double>, 2> grid_;
};

Sums integrate(const FaceOutline& outline, double side, const VEXAPoint3D* apex, Fineness fineness)
{
    Sums sums;
    for (const FaceOutline::Region& region : outline.regions) {
        RegionIntegral integral(outline, region, side, apex, fineness, sums);
        for (const TracedLoop& loop : region)
            integral.add(loop);
    }
    return sums;
}

bool agree(const Sums& one, const Sums& other, double tolerance)
{
    return std::abs(one.area.amount - other.area.amount) <= tolerance * std::abs(other.area.amount);
}

/// A face's sums on ever finer grids, until two in a row agree on its area. Where the surface is smooth on
/// each piece, the rule is exact to a high degree, and one of a lower degree agrees with it at once; where
/// it is not, as at a pole or where a trimming curve bends, halving the parts leaves half of the error or
/// less, so that the last difference bounds what is left. A face that has not settled on the finest grid
/// is counted, so that its estimate is never taken for a measure.
Sums integrateFace(const FaceOutline& outline, double side, const VEXAPoint3D* apex)
{
    constexpr double kSmooth = 5e-7;
    constexpr double kAgreement = 5e-6;
    constexpr int kFinest = 32;
    Sums coarse = integrate(outline, side, apex, {});
    if (agree(integrate(outline, side, apex, {.rule = kThreePoints}), coarse, kSmooth))
        return coarse;
    for (int parts = 2; parts <= kFinest; parts *= 2) {
        Sums fine = integrate(outline, side, apex, {.parts = parts});
        if (agree(coarse, fine, kAgreement))
            return fine;
        coarse = std::move(fine);
    }
    coarse.unsettledFaces = 1;
    return coarse;
}

void addFace(const Body& body, const Face& face, bool shellForward, LoopSense sense, const VEXAPoint3D* apex,
             Sums& sums)
{
    ++sums.faces;
    const FaceOutline outline = outlineOf(body, face, sense);
    sums.add(integrateFace(outline, face.forward == shellForward ? 1 : -1, apex), VEXAMorph3D());
}

void addWireEdge(const Edge& edge, Mass& wire)
{
    constexpr int kParts = 4;
    const std::vector<double> breaks = edge.curve->breaks(edge.forward ? edge.domain : edge.domain.negated());
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i)
        for (int k = 0; k < kParts; ++k) {
            const Gk_Domain piece(breaks[i], breaks[i + 1]);
            gauss(piece.at(static_cast<double>(k) / kParts), piece.at((k + 1.0) / kParts),
                  [&](double t, double weight) {
                      VEXACurveDerivatives3D derivatives;
                      const VEXAPoint3D point = edge.curve->eval(t, &derivatives);
                      wire.add(weight * derivatives.first.Length(), point);
                  });
        }
}

void addBody(const Body& body, Sums& sums)
{
    const VEXAPoint3D apex = body.vertices.empty() ? VEXAPoint3D() : body.vertices.front();
    for (const Lump& lump : body.lumps) {
        ++sums.solids;
        for (const Shell& shell : lump.shells) {
            const LoopSense sense = loopSenseOf(body, shell);
            for (const Face& face : shell.faces)
                addFace(body, face, shell.forward, sense, &apex, sums);
        }
    }
    for (const Shell& shell : body.sheets)
        for (const Face& face : shell.faces)
            addFace(body, face, shell.forward, LoopSense::Unknown, nullptr, sums);
    for (const int edge : body.wire)
        if (body.edges[edge].curve)
            addWireEdge(body.edges[edge], sums.wire);
    for (const FreePoint& point : body.points)
        sums.points.add(1, point.point);
}

/// Adds the placed instances. Each definition is measured once, and kept in `known`.
void addInstances(const Model& model, const std::vector<Instance>& instances,
                  std::vector<std::optional<Sums>>& known, Sums& sums)
{
    for (const Instance& instance : instances) {
        if (!known[instance.definition]) {
            const Definition& definition = model.definitions[instance.definition];
            Sums content;
            for (const Body& body : definition.bodies)
                addBody(body, content);
            addInstances(model, definition.components, known, content);
            known[instance.definition] = content;
        }
        sums.add(*known[instance.definition], instance.placement);
    }
}

Measures measuresOf(const Sums& sums)
{
    const Mass& mass = sums.area.amount != 0 ? sums.area : sums.wire.amount != 0 ? sums.wire : sums.points;
    return {sums.solids,
            sums.faces,
            static_cast<int>(sums.points.amount),
            sums.area.amount,
            sums.volume,
            sums.wire.amount,
            mass.amount != 0 ? mass.moment / mass.amount : VEXAPoint3D(),
            sums.areaVector,
            sums.unsettledFaces};
}

} // namespace

Measures measure(const Model& model)
{
    Sums sums;
    for (const Body& body : model.bodies)
        addBody(body, sums);
    for (const Face& surface : model.freeSurfaces)
        addFace({}, surface, true, LoopSense::Unknown, nullptr, sums);
    std::vector<std::optional<Sums>> known(model.definitions.size());
    addInstances(model, model.roots, known, sums);

    Gk_Unit unit;
    static_cast<void>(
        GetGkUnitFromVEXAUnit(model.unit, unit)); // A unit without a size counts as millimetres.
    Sums inMillimetres;
    inMillimetres.add(sums, VEXAMorph3D::scaling(unit.factor()));
    return measuresOf(inMillimetres);
}

Measures measure(const Body& body)
{
    Sums sums;
    addBody(body, sums);
    return measuresOf(sums);
}
