#pragma once

#include "toolkit/base/Gk_Domain.h"

/// A rectangle of a surface's parameter plane.
class Gk_Span {
public:
    /// Empty: both domains read 0 to 0 until the first `extend` sets them.
    Gk_Span() = default;
    Gk_Span(const Gk_Domain& u, const Gk_Domain& v) : u_(u), v_(v), empty_(false) {}
    /// From the two ends of u and the two ends of v.
    Gk_Span(const double* u, const double* v) : Gk_Span(Gk_Domain(u[0], u[1]), Gk_Domain(v[0], v[1])) {}

    [[nodiscard]] const Gk_Domain& u() const { return u_; }
    [[nodiscard]] const Gk_Domain& v() const { return v_; }
    /// 0 is u, 1 is v.
    const Gk_Domain& operator[](int axis) const { return axis == 0 ? u_ : v_; }
    [[nodiscard]] VEXAPoint2D at(double uFraction, double vFraction) const
    {
        return {u_.at(uFraction), v_.at(vFraction)};
    }
    [[nodiscard]] VEXAPoint2D middle() const { return at(0.5, 0.5); }
    /// Writes the two ends of u and the two ends of v.
    void GetDoubles(double* u, double* v) const
    {
        u[0] = u_.start();
        u[1] = u_.end();
        v[0] = v_.start();
        v[1] = v_.end();
    }

    [[nodiscard]] bool isEmpty() const { return empty_; }
    [[nodiscard]] bool isFinite() const { return u_.isFinite() && v_.isFinite(); }
    /// True when the span has no width in u or none in v.
    [[nodiscard]] bool isDegenerate() const { return !(u_.length() > u_.fuzz() && v_.length() > v_.fuzz()); }
    [[nodiscard]] bool isInside(const VEXAPoint2D& uv) const
    {
        return !empty_ && u_.isInside(uv.x()) && v_.isInside(uv.y());
    }
    /// True when `inner` lies in this span.
    [[nodiscard]] bool isInside(const Gk_Span& inner) const
    {
        return !empty_ && u_.isContained(inner.u_) && v_.isContained(inner.v_);
    }

    void extend(const VEXAPoint2D& uv)
    {
        extend(Gk_Span(Gk_Domain(uv.x(), uv.x()), Gk_Domain(uv.y(), uv.y())));
    }
    void extend(const Gk_Span& other)
    {
        if (empty_) {
            *this = other;
        } else if (!other.empty_) {
            for (const double fraction : {0.0, 1.0}) {
                u_.extend(other.u_.at(fraction));
                v_.extend(other.v_.at(fraction));
            }
        }
    }
    /// Becomes its image under a map that keeps or exchanges the axes. An empty span stays empty.
    void apply(const Gk_BiLinMap& map)
    {
        if (!empty_)
            *this = Gk_Span(image(map.u()), image(map.v()));
    }

private:
    [[nodiscard]] Gk_Domain image(const Gk_LinMapExt& map) const
    {
        return map.readsU() ? u_.mapped(map.getUMap()) : v_.mapped(map.getVMap());
    }

    Gk_Domain u_;
    Gk_Domain v_;
    bool empty_ = true;
};
