#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXAString.h"

#include <string_view>
#include <utility>

/// The length unit of a document.
enum class VEXAUnit {
    Unknown = 0,
    Unitless = 1, ///< The numbers are taken as they stand.
    Nanometer = 2,
    Micrometer = 3,
    Millimeter = 4,
    Centimeter = 5,
    Decimeter = 6,
    Meter = 7,
    Inch = 8,
    Foot = 9,
    Mile = 10,
    Kilometer = 11,
    Mil = 12,
    Microinch = 13,
    Yard = 14,
};

/// A length unit as a name and a size. The name is free text; only the size identifies the unit.
class VEXA_TOOLKIT_API Gk_Unit {
public:
    /// Millimetres.
    Gk_Unit() = default;
    Gk_Unit(VEXAString name, double millimetresPerUnit) : name_(std::move(name)), factor_(millimetresPerUnit)
    {}

    [[nodiscard]] const VEXAString& name() const { return name_; }

    /// Millimetres per unit.
    [[nodiscard]] double factor() const { return factor_; }

    /// What a length in this unit is multiplied by to express it in `target`.
    [[nodiscard]] double mapTo(const Gk_Unit& target) const { return factor_ / target.factor_; }

    static const Gk_Unit micr, mm, cm, meter, km, uinch, mils, inch, foot, mile;

private:
    VEXAString name_ = "MM";
    double factor_ = 1.0;
};

// Each of these conversions fails, and leaves its output alone, when there is no such unit. Unknown
// and Unitless have no size.

VEXA_TOOLKIT_API VEXAResult GetGkUnitFromVEXAUnit(VEXAUnit unit, Gk_Unit& out);

/// Matches by size, whatever the name.
VEXA_TOOLKIT_API VEXAResult GetVEXAUnitFromGkUnit(const Gk_Unit& unit, VEXAUnit& out);

VEXA_TOOLKIT_API VEXAResult GetUnitToMeterScaleFactor(VEXAUnit unit, double& metresPerUnit);

class VEXA_TOOLKIT_API VEXAUnitValue {
public:
    /// Takes a unit's symbol ("IN") or its English name ("inch"), in any case.
    static VEXAResult GetUnitFromString(std::string_view text, VEXAUnit& out);
};

namespace vexa {

/// What a length in `from` is multiplied by to express it in `to`; 1 when either has no size.
[[nodiscard]] VEXA_TOOLKIT_API double unitScale(VEXAUnit from, VEXAUnit to);

} // namespace vexa
