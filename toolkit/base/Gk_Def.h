#pragma once

#include <cmath>
#include <numbers>

/// The toolkit's tolerances and constants.
struct Gk_Def {
    static constexpr double FuzzReal = 1e-10; ///< Two numbers are the same.
    static constexpr double FuzzKnot = 1e-11; ///< Two knots are the same.
    static constexpr double FuzzPos = 1e-6;   ///< Two points are the same.
    static constexpr double FuzzSnap = 1e-4;  ///< Two points were meant to be the same.
    static constexpr double VEXAPI = std::numbers::pi;
    static constexpr double TwoPi = 2 * std::numbers::pi;
    /// From this magnitude on, a square overflows.
    static constexpr double VEXA_SQRT_MAX_DBL = 1.3407807929942596e154;
};

/// Comparisons within a tolerance.
struct Gk_Func {
    [[nodiscard]] static bool equal(double a, double b, double tolerance = Gk_Def::FuzzReal)
    {
        return std::abs(a - b) <= tolerance;
    }
    [[nodiscard]] static bool lesseq(double a, double b, double tolerance = Gk_Def::FuzzReal)
    {
        return a <= b + tolerance;
    }
    [[nodiscard]] static bool notInRange(double value, double low, double high,
                                         double tolerance = Gk_Def::FuzzReal)
    {
        return !(lesseq(low, value, tolerance) && lesseq(value, high, tolerance));
    }
    struct CosineAndSine {
        double cosine;
        double sine;
    };
    /// std::cos and std::sin of one angle, to the last bit. Evaluating a circle or a turn needs both,
    /// and the GNU C library works them out together from one reduction of the angle, by the same
    /// steps as each alone.
    [[nodiscard]] static CosineAndSine cosineAndSine(double angle)
    {
#if defined(__GLIBC__)
        CosineAndSine result;
        ::sincos(angle, &result.sine, &result.cosine);
        return result;
#else
        return {std::cos(angle), std::sin(angle)};
#endif
    }
    /// The angle of (x, y) in [0, 2 pi). Rounding noise below the x axis gives 0, not a full turn.
    [[nodiscard]] static double atan2(double y, double x)
    {
        const double angle = std::atan2(y, x);
        return angle > 0 ? angle : angle >= -Gk_Def::FuzzReal ? 0.0 : angle + Gk_Def::TwoPi;
    }
};
