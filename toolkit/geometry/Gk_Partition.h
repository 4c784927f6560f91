#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/Gk_Domain.h"

#include <span>
#include <vector>

/// A degree and a knot vector held elsewhere, such as in a spline's own storage; it answers what a
/// Gk_Partition answers about its knots, and is valid while their holder is. All indices start at 0.
class VEXA_TOOLKIT_API Gk_PartitionView {
public:
    Gk_PartitionView() = default;
    Gk_PartitionView(int degree, std::span<const double> knots, double fuzz)
        : degree_(degree), fuzz_(fuzz), knots_(knots)
    {}

    [[nodiscard]] int degree() const { return degree_; }
    [[nodiscard]] double fuzz() const { return fuzz_; }
    /// Every knot, repeated by its multiplicity. The flag has no effect.
    [[nodiscard]] std::span<const double> knotList(bool = true) const { return knots_; }
    [[nodiscard]] int knotCount() const { return static_cast<int>(knots_.size()); }
    double operator[](int knotIndex) const { return knots_[knotIndex]; }
    /// Where a spline over this full vector is defined: from knot `degree` to the same knot counted
    /// from the end. Unbounded when there are too few knots.
    [[nodiscard]] Gk_Domain domain() const
    {
        if (degree_ < 0 || knotCount() / 2 <= degree_)
            return {};
        return {knots_[degree_], knots_[knotCount() - degree_ - 1], fuzz_};
    }

    struct Break {
        double value;
        int multiplicity;
    };
    [[nodiscard]] std::vector<Break> breaks() const;
    /// How many knots lie at t.
    [[nodiscard]] int multiplicityAt(double t) const;
    /// True when both ends of the domain have a multiplicity of at least the degree, so that a
    /// spline passes through a control point there.
    [[nodiscard]] bool isClamped() const;
    /// The run of knots that lie at t, within the fuzz; empty when there is none.
    [[nodiscard]] std::span<const double> knotsAt(double t) const;

private:
    int degree_ = 0;
    double fuzz_ = Gk_Def::FuzzKnot;
    std::span<const double> knots_;
};

/// A degree and a knot vector. Its breaks are the distinct knots; all indices start at 0.
///
/// A partition stores the knots it is given, except that those within the fuzz of the break before
/// them become exactly that break. For n control points a full vector has n + degree + 1 knots; a
/// short one lacks the first and the last, which have no influence. A spline's own is always full.
class VEXA_TOOLKIT_API Gk_Partition {
public:
    Gk_Partition() = default;
    /// No knots yet; see `insert`.
    Gk_Partition(int degree, double fuzz) : degree_(degree), fuzz_(fuzz) {}
    Gk_Partition(int degree, std::vector<double> knots, double fuzz = Gk_Def::FuzzKnot);
    /// From breaks and their multiplicities. The flag has no effect.
    Gk_Partition(int degree, const double* breaks, int breakCount, const int* multiplicities,
                 int multiplicityCount, bool, double fuzz);
    /// A copy of the knots a view shows, exactly as they are. Explicit, as it allocates.
    explicit Gk_Partition(const Gk_PartitionView& view)
        : degree_(view.degree()), fuzz_(view.fuzz()), knots_(view.knotList().begin(), view.knotList().end())
    {}

    /// Makes each knot within the fuzz of the one before it exactly that one, as a partition does.
    static void snapRuns(std::span<double> knots, double fuzz);

    [[nodiscard]] Gk_PartitionView view() const { return {degree_, knots_, fuzz_}; }
    explicit(false) operator Gk_PartitionView() const { return view(); }

    [[nodiscard]] int degree() const { return degree_; }
    [[nodiscard]] double fuzz() const { return fuzz_; }
    /// Every knot, repeated by its multiplicity. The flag has no effect.
    [[nodiscard]] const std::vector<double>& knotList(bool = true) const { return knots_; }
    [[nodiscard]] int knotCount() const { return static_cast<int>(knots_.size()); }
    double operator[](int knotIndex) const { return knots_[knotIndex]; }
    /// Where a spline over this full vector is defined: from knot `degree` to the same knot counted
    /// from the end. Unbounded when there are too few knots.
    [[nodiscard]] Gk_Domain domain() const { return view().domain(); }

    using Break = Gk_PartitionView::Break;
    [[nodiscard]] std::vector<Break> breaks() const { return view().breaks(); }
    /// How many knots lie at t.
    [[nodiscard]] int multiplicityAt(double t) const { return view().multiplicityAt(t); }
    /// True when both ends of the domain have a multiplicity of at least the degree, so that a
    /// spline passes through a control point there.
    [[nodiscard]] bool isClamped() const { return view().isClamped(); }

    /// Adds `count` knots at t.
    void insert(double t, int count = 1);

private:
    int degree_ = 0;
    double fuzz_ = Gk_Def::FuzzKnot;
    std::vector<double> knots_;
};
