#pragma once

#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/Gk_Domain.h"

#include <vector>

namespace vexa {

/// The rising parameters at which an approximation interpolates, made denser round by round.
class Refinement {
public:
    Refinement(std::vector<double> parameters, double tolerance, std::size_t mostParameters)
        : parameters_(std::move(parameters)), tolerance_(tolerance), mostParameters_(mostParameters)
    {}

    [[nodiscard]] const std::vector<double>& parameters() const { return parameters_; }
    /// The largest deviation of the last round.
    [[nodiscard]] double error() const { return error_; }
    /// How many deviations all rounds have asked for.
    [[nodiscard]] std::size_t checks() const { return checks_; }

    /// Halves every interval in which the approximation strays too far. False when there is none, or
    /// when a limit has been reached: a jump in what is approximated never goes away.
    bool refine(FunctionRef<double(double)> deviationAt)
    {
        constexpr int mostRounds = 20;
        std::vector<double> denser{parameters_.front()};
        error_ = 0;
        checks_ += 3 * (parameters_.size() - 1);
        for (std::size_t i = 1; i < parameters_.size(); ++i) {
            const Gk_Domain interval(parameters_[i - 1], parameters_[i]);
            // The middle alone would miss a deviation that changes its sign there.
            const double deviation = std::max({deviationAt(interval.at(0.25)), deviationAt(interval.middle()),
                                               deviationAt(interval.at(0.75))});
            error_ = std::max(error_, deviation);
            if (deviation > tolerance_ &&
                interval.length() > Gk_Def::FuzzReal * (1 + std::abs(interval.low())))
                denser.push_back(interval.middle());
            denser.push_back(interval.end());
        }
        if (denser.size() == parameters_.size() || denser.size() > mostParameters_ || ++rounds_ > mostRounds)
            return false;
        parameters_ = std::move(denser);
        return true;
    }

private:
    std::vector<double> parameters_;
    double tolerance_;
    std::size_t mostParameters_;
    double error_ = 0;
    std::size_t checks_ = 0;
    int rounds_ = 0;
};

} // namespace vexa
