#include "toolkit/geometry/Gk_Partition.h"

#include "toolkit/geometry/VEXABSplineDef.h"

namespace {

std::vector<double> expand(const double* breaks, const int* multiplicities, int count)
{
    // No valid spline comes near this, and a host's number must not drive the allocation.
    constexpr int maxMultiplicity = 2 * (vexa::kMaxSplineDegree + 1);
    std::vector<double> knots;
    for (int i = 0; breaks && multiplicities && i < count; ++i)
        knots.insert(knots.end(), std::clamp(multiplicities[i], 0, maxMultiplicity), breaks[i]);
    return knots;
}

} // namespace

Gk_Partition::Gk_Partition(int degree, std::vector<double> knots, double fuzz)
    : degree_(degree), fuzz_(fuzz), knots_(std::move(knots))
{
    snapRuns(knots_, fuzz_);
}

void Gk_Partition::snapRuns(std::span<double> knots, double fuzz)
{
    for (std::size_t i = 1; i < knots.size(); ++i)
        if (Gk_Func::equal(knots[i], knots[i - 1], fuzz))
            knots[i] = knots[i - 1];
}

Gk_Partition::Gk_Partition(int degree, const double* breaks, int breakCount, const int* multiplicities,
                           int multiplicityCount, bool, double fuzz)
    : Gk_Partition(degree, expand(breaks, multiplicities, std::min(breakCount, multiplicityCount)), fuzz)
{}

std::vector<Gk_PartitionView::Break> Gk_PartitionView::breaks() const
{
    std::vector<Break> result;
    for (const double knot : knots_) {
        if (result.empty() || result.back().value != knot)
            result.push_back({knot, 0});
        ++result.back().multiplicity;
    }
    return result;
}

int Gk_PartitionView::multiplicityAt(double t) const
{
    return static_cast<int>(knotsAt(t).size());
}

bool Gk_PartitionView::isClamped() const
{
    const Gk_Domain ends = domain();
    return ends.isFinite() && multiplicityAt(ends.start()) >= degree_ &&
           multiplicityAt(ends.end()) >= degree_;
}

std::span<const double> Gk_PartitionView::knotsAt(double t) const
{
    const auto isAt = [&](double knot) { return Gk_Func::equal(knot, t, fuzz_); };
    const auto first = std::find_if(knots_.begin(), knots_.end(), isAt);
    return {first, std::find_if_not(first, knots_.end(), isAt)};
}

void Gk_Partition::insert(double t, int count)
{
    if (const std::span<const double> run = view().knotsAt(t); !run.empty())
        t = run.front();
    const auto after =
        std::find_if(knots_.rbegin(), knots_.rend(), [&](double knot) { return knot <= t; }).base();
    knots_.insert(after, std::max(count, 0), t);
}
