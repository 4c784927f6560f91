#pragma once

#include "toolkit/base/Gk_LinMap.h"

#include <algorithm>

/// A range of one parameter, from its start to its end. It may run backwards.
///
/// An unbounded domain holds every parameter; its two stored values only suggest a part to look at.
class Gk_Domain {
public:
    enum EndCondition { Unbounded = 0, Bounded = 1 };

    /// Unbounded, with the values 0 and 0.
    constexpr Gk_Domain() = default;
    constexpr Gk_Domain(double start, double end, double fuzz = Gk_Def::FuzzKnot)
        : Gk_Domain(Bounded, start, end, fuzz)
    {}
    constexpr Gk_Domain(EndCondition condition, double start, double end, double fuzz)
        : start_(start), end_(end), fuzz_(fuzz), condition_(condition)
    {}
    [[nodiscard]] static constexpr Gk_Domain fullTurn() { return {0, Gk_Def::TwoPi}; }

    [[nodiscard]] constexpr double start() const { return start_; }
    [[nodiscard]] constexpr double end() const { return end_; }
    [[nodiscard]] constexpr double low() const { return std::min(start_, end_); }
    [[nodiscard]] constexpr double high() const { return std::max(start_, end_); }
    [[nodiscard]] constexpr double length() const { return high() - low(); }
    [[nodiscard]] constexpr double fuzz() const { return fuzz_; }
    [[nodiscard]] constexpr bool isFinite() const { return condition_ == Bounded; }
    /// Exactly the start at 0, and exactly the end at 1.
    [[nodiscard]] constexpr double at(double fraction) const
    {
        return (1 - fraction) * start_ + fraction * end_;
    }
    [[nodiscard]] constexpr double middle() const { return at(0.5); }

    [[nodiscard]] bool isLow(double t) const { return isFinite() && Gk_Func::equal(t, low(), fuzz_); }
    [[nodiscard]] bool isHigh(double t) const { return isFinite() && Gk_Func::equal(t, high(), fuzz_); }
    [[nodiscard]] bool isInside(double t) const
    {
        return !isFinite() || !Gk_Func::notInRange(t, low(), high(), fuzz_);
    }
    /// True when `inner` lies in this domain.
    [[nodiscard]] bool isContained(const Gk_Domain& inner) const
    {
        return !isFinite() || (inner.isFinite() && isInside(inner.start_) && isInside(inner.end_));
    }
    /// A negative tolerance stands for this domain's fuzz.
    [[nodiscard]] bool isSame(const Gk_Domain& other, double tolerance = -1) const
    {
        const double allowed = tolerance < 0 ? fuzz_ : tolerance;
        return condition_ == other.condition_ && Gk_Func::equal(start_, other.start_, allowed) &&
               Gk_Func::equal(end_, other.end_, allowed);
    }

    /// The parameter of the domain that is nearest to t.
    [[nodiscard]] double clamp(double t) const { return isFinite() ? std::clamp(t, low(), high()) : t; }
    /// t moved into the domain by whole lengths. A parameter inside, or at either end, stays.
    [[nodiscard]] double principalParam(double t) const
    {
        if (isInside(t) || !(length() > 0))
            return t;
        const double offset = std::fmod(t - low(), length());
        return low() + (offset < 0 ? offset + length() : offset);
    }
    /// t moved by whole lengths to where it is nearest to the target.
    [[nodiscard]] double equivalentNear(double t, double target) const
    {
        const double moved = t + std::round((target - t) / length()) * length();
        return std::isfinite(moved) ? moved : t;
    }
    /// Sends start to start and end to end; only a shift when this domain has no length.
    [[nodiscard]] Gk_LinMap mapTo(const Gk_Domain& target) const
    {
        const double scale = start_ == end_ ? 1 : (target.end_ - target.start_) / (end_ - start_);
        return {scale, target.start_ - scale * start_};
    }

    /// Moves each end outwards by the distance.
    void expand(double distance) { setEnds(low() - distance, high() + distance); }
    /// Grows to hold t.
    void extend(double t) { setEnds(std::min(low(), t), std::max(high(), t)); }
    /// Becomes its image and keeps its direction: t -> -t turns [a, b] into [-b, -a].
    void apply(const Gk_LinMap& map)
    {
        start_ = map.apply(start_);
        end_ = map.apply(end_);
        if (map.isNegated())
            std::swap(start_, end_);
    }
    [[nodiscard]] Gk_Domain mapped(const Gk_LinMap& map) const
    {
        Gk_Domain image = *this;
        image.apply(map);
        return image;
    }
    /// The image under t -> -t.
    [[nodiscard]] Gk_Domain negated() const { return mapped({-1, 0}); }

private:
    void setEnds(double low, double high)
    {
        const bool backwards = start_ > end_;
        start_ = backwards ? high : low;
        end_ = backwards ? low : high;
    }

    double start_ = 0;
    double end_ = 0;
    double fuzz_ = Gk_Def::FuzzKnot;
    EndCondition condition_ = Unbounded;
};
