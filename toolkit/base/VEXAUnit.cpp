#include "toolkit/base/VEXAUnit.h"

#include <algorithm>
#include <cmath>

namespace {

struct UnitRow {
    VEXAUnit unit;
    double millimetres;
    std::string_view name;
    std::string_view otherName;
};

constexpr double kInch = 25.4;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kRelativeSizeTolerance = 1e-9;

constexpr UnitRow kUnits[] = {
    {VEXAUnit::Nanometer, 1e-6, "NM", "NANOMETER"},
    {VEXAUnit::Micrometer, 0.001, "UM", "MICRON"},
    {VEXAUnit::Millimeter, 1.0, "MM", "MILLIMETER"},
    {VEXAUnit::Centimeter, 10.0, "CM", "CENTIMETER"},
    {VEXAUnit::Decimeter, 100.0, "DM", "DECIMETER"},
    {VEXAUnit::Meter, 1000.0, "M", "METER"},
    {VEXAUnit::Kilometer, 1e6, "KM", "KILOMETER"},
    {VEXAUnit::Microinch, 2.54e-5, "UIN", "MICROINCH"},
    {VEXAUnit::Mil, 0.0254, "MIL", "THOU"},
    {VEXAUnit::Inch, kInch, "INCH", "IN"},
    {VEXAUnit::Foot, 12 * kInch, "FT", "FEET"},
    {VEXAUnit::Yard, 36 * kInch, "YD", "YARD"},
    {VEXAUnit::Mile, 5280 * (12 * kInch), "MI", "MILE"},
};

template <class Predicate>
const UnitRow* findRow(Predicate matches)
{
    const UnitRow* row = std::find_if(std::begin(kUnits), std::end(kUnits), matches);
    return row == std::end(kUnits) ? nullptr : row;
}

const UnitRow* rowOf(VEXAUnit unit)
{
    return findRow([unit](const UnitRow& row) { return row.unit == unit; });
}

VEXAResult takeUnit(const UnitRow* row, VEXAUnit& out)
{
    if (!row)
        return VEXAResult::Failure;
    out = row->unit;
    return VEXAResult::Success;
}

Gk_Unit sized(VEXAUnit unit)
{
    const UnitRow* row = rowOf(unit);
    return {VEXAString(row->name), row->millimetres};
}

} // namespace

const Gk_Unit Gk_Unit::micr = sized(VEXAUnit::Micrometer);
const Gk_Unit Gk_Unit::mm = sized(VEXAUnit::Millimeter);
const Gk_Unit Gk_Unit::cm = sized(VEXAUnit::Centimeter);
const Gk_Unit Gk_Unit::meter = sized(VEXAUnit::Meter);
const Gk_Unit Gk_Unit::km = sized(VEXAUnit::Kilometer);
const Gk_Unit Gk_Unit::uinch = sized(VEXAUnit::Microinch);
const Gk_Unit Gk_Unit::mils = sized(VEXAUnit::Mil);
const Gk_Unit Gk_Unit::inch = sized(VEXAUnit::Inch);
const Gk_Unit Gk_Unit::foot = sized(VEXAUnit::Foot);
const Gk_Unit Gk_Unit::mile = sized(VEXAUnit::Mile);

VEXAResult GetGkUnitFromVEXAUnit(VEXAUnit unit, Gk_Unit& out)
{
    if (!rowOf(unit))
        return VEXAResult::Failure;
    out = sized(unit);
    return VEXAResult::Success;
}

VEXAResult GetVEXAUnitFromGkUnit(const Gk_Unit& unit, VEXAUnit& out)
{
    const auto sameSize = [&](const UnitRow& row) {
        return std::abs(unit.factor() / row.millimetres - 1.0) <= kRelativeSizeTolerance;
    };
    return takeUnit(findRow(sameSize), out);
}

VEXAResult GetUnitToMeterScaleFactor(VEXAUnit unit, double& metresPerUnit)
{
    const UnitRow* row = rowOf(unit);
    if (!row)
        return VEXAResult::Failure;
    metresPerUnit = row->millimetres / kMillimetresPerMetre;
    return VEXAResult::Success;
}

VEXAResult VEXAUnitValue::GetUnitFromString(std::string_view text, VEXAUnit& out)
{
    const auto named = [&](const UnitRow& row) {
        return vexa::equalsIgnoringCase(text, row.name) || vexa::equalsIgnoringCase(text, row.otherName);
    };
    return takeUnit(findRow(named), out);
}

double vexa::unitScale(VEXAUnit from, VEXAUnit to)
{
    const UnitRow* source = rowOf(from);
    const UnitRow* target = rowOf(to);
    return source && target ? source->millimetres / target->millimetres : 1.0;
}
