#pragma once

#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/VEXAPoint.h"

/// The map t -> scale t + shift; the identity by default.
class Gk_LinMap {
public:
    constexpr Gk_LinMap() = default;
    constexpr Gk_LinMap(double scale, double shift) : scale_(scale), shift_(shift) {}

    [[nodiscard]] constexpr double scale() const { return scale_; }
    [[nodiscard]] constexpr double shift() const { return shift_; }
    /// True when the map reverses the parameter.
    [[nodiscard]] constexpr bool isNegated() const { return scale_ < 0; }
    [[nodiscard]] constexpr bool isIdentity() const { return scale_ == 1 && shift_ == 0; }
    [[nodiscard]] constexpr double apply(double t) const { return scale_ * t + shift_; }

    /// F(t) becomes F(-t).
    constexpr void negate() { scale_ = -scale_; }
    /// F becomes F o G, where G acts first; with `after`, G o F.
    constexpr void compose(const Gk_LinMap& g, bool after = false)
    {
        *this = {scale_ * g.scale_, after ? g.apply(shift_) : apply(g.shift_)};
    }
    /// Raises a Gk_Exception for a scale of 0.
    [[nodiscard]] Gk_LinMap inverse() const
    {
        if (!std::isfinite(1 / scale_))
            Gk_ErrMgr::raise("a parameter map of scale 0 has no inverse");
        return {1 / scale_, -shift_ / scale_};
    }

    friend bool operator==(const Gk_LinMap&, const Gk_LinMap&) = default;

private:
    double scale_ = 1;
    double shift_ = 0;
};

/// One coordinate of a map of the parameter plane: (u, v) -> a u + b v + shift.
class Gk_LinMapExt {
public:
    /// Passes on the source's u (true) or its v (false) unchanged.
    constexpr explicit Gk_LinMapExt(bool readsU) : Gk_LinMapExt(Gk_LinMap(), readsU) {}
    /// Applies the map to the source's u (true) or to its v (false).
    constexpr Gk_LinMapExt(const Gk_LinMap& map, bool readsU)
        : Gk_LinMapExt(readsU ? map.scale() : 0, readsU ? 0 : map.scale(), map.shift())
    {}
    constexpr Gk_LinMapExt(double uFactor, double vFactor, double shift)
        : uFactor_(uFactor), vFactor_(vFactor), shift_(shift)
    {}

    [[nodiscard]] constexpr Gk_LinMap getUMap() const { return {uFactor_, shift_}; }
    [[nodiscard]] constexpr Gk_LinMap getVMap() const { return {vFactor_, shift_}; }
    [[nodiscard]] constexpr VEXAPoint2D gradient() const { return {uFactor_, vFactor_}; }
    [[nodiscard]] constexpr double shift() const { return shift_; }
    /// True when the value follows the source's u rather than its v.
    [[nodiscard]] bool readsU() const { return std::abs(uFactor_) >= std::abs(vFactor_); }
    [[nodiscard]] constexpr double apply(const VEXAPoint2D& uv) const { return gradient().Dot(uv) + shift_; }

    friend bool operator==(const Gk_LinMapExt&, const Gk_LinMapExt&) = default;

private:
    double uFactor_;
    double vFactor_;
    double shift_;
};

/// An affine map of the parameter plane; the identity by default.
class Gk_BiLinMap {
public:
    constexpr Gk_BiLinMap() = default;
    /// `u` gives the target's u and `v` its v. A component (1, 1, 0) is what a host leaves when it
    /// reports no parameterisation, and stands for the identity of its own axis.
    Gk_BiLinMap(const Gk_LinMapExt& u, const Gk_LinMapExt& v)
    {
        constexpr Gk_LinMapExt unreported(1, 1, 0);
        if (u != unreported)
            u_ = u;
        if (v != unreported)
            v_ = v;
    }
    /// Maps u and v each on its own.
    constexpr Gk_BiLinMap(const Gk_LinMap& u, const Gk_LinMap& v) : u_(u, true), v_(v, false) {}

    [[nodiscard]] const Gk_LinMapExt& u() const { return u_; }
    [[nodiscard]] const Gk_LinMapExt& v() const { return v_; }
    [[nodiscard]] VEXAPoint2D apply(const VEXAPoint2D& uv) const { return {u_.apply(uv), v_.apply(uv)}; }
    [[nodiscard]] bool isIdentity() const { return *this == Gk_BiLinMap(); }
    /// True when the map keeps the sense of rotation.
    [[nodiscard]] bool isForward() const { return determinant() > 0; }
    /// True when the target's u comes from the source's v.
    [[nodiscard]] bool isCross() const { return !u_.readsU(); }

    /// F becomes F o G, where G acts first; with `after`, G o F.
    void compose(const Gk_BiLinMap& g, bool after = false)
    {
        *this = after ? g.after(*this) : this->after(g);
    }
    /// Raises a Gk_Exception for a map that flattens the plane.
    [[nodiscard]] Gk_BiLinMap inverse() const
    {
        const double factor = 1 / determinant();
        if (!std::isfinite(factor))
            Gk_ErrMgr::raise("a singular parameter map has no inverse");
        const VEXAPoint2D shift(u_.shift(), v_.shift());
        const auto row = [&](const VEXAPoint2D& r) { return Gk_LinMapExt(r.x(), r.y(), -r.Dot(shift)); };
        Gk_BiLinMap result;
        result.u_ = row(factor * VEXAPoint2D(v_.gradient().y(), -u_.gradient().y()));
        result.v_ = row(factor * VEXAPoint2D(-v_.gradient().x(), u_.gradient().x()));
        return result;
    }

    friend bool operator==(const Gk_BiLinMap&, const Gk_BiLinMap&) = default;

private:
    [[nodiscard]] double determinant() const
    {
        return u_.gradient().x() * v_.gradient().y() - u_.gradient().y() * v_.gradient().x();
    }
    [[nodiscard]] Gk_BiLinMap after(const Gk_BiLinMap& first) const
    {
        const auto row = [&](const Gk_LinMapExt& r) {
            const VEXAPoint2D g =
                r.gradient().x() * first.u_.gradient() + r.gradient().y() * first.v_.gradient();
            return Gk_LinMapExt(g.x(), g.y(), r.apply(first.apply({})));
        };
        Gk_BiLinMap result;
        result.u_ = row(u_);
        result.v_ = row(v_);
        return result;
    }

    Gk_LinMapExt u_{true};
    Gk_LinMapExt v_{false};
};
