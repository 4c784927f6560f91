/*
 * Translates between the toolkit's units and those of IGES, and rescales a document when its unit
 * changes. Units that IGES cannot name are refused when set from outside, so that a name can be
 * found for writing. A change of unit scales bodies and assemblies by one common morph and then
 * sets the unit for the next write.
 */
#include "document/IGES_DocumentTag.h"
#include "document/IGES_OptionDoc.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "toolkit/base/Gk_Def.h"
#include "topology/IGES_BodyTag.h"

namespace {

/// Nothing for a unit that has no name in IGES.
std::optional<VEXAString> igesNameOf(VEXAUnit unit)
{
    Gk_Unit sized;
    if (GetGkUnitFromVEXAUnit(unit, sized).IsFailure() || iges_unit_flag_from_text(sized.name().c_str()) == 0)
        return std::nullopt;
    return sized.name();
}

bool isSameUnit(const Gk_Unit& a, const Gk_Unit& b)
{
    // Names are compared by first letter, so that "IN" and "INCH" agree, and the factor decides
    // the rest. Millimetres and metres share a letter but not a factor.
    return a.name().substr(0, 1) == b.name().substr(0, 1) && a.factor() == b.factor();
}

} // namespace

VEXAResult IGES_DocumentTag::SetUnit(const VEXAUnit& unit)
{
    return unit == VEXAUnit::Unitless || igesNameOf(unit) ? VEXADocument::SetUnit(unit) : VEXAResult::Failure;
}

VEXAResult IGES_DocumentTag::GetDefaultUnit(VEXAUnit& unit) const
{
    return GetVEXAUnitFromGkUnit(getDefaultUnit(), unit);
}

Gk_Unit IGES_DocumentTag::getDefaultUnit() const
{
    constexpr double kTolerance = 1e-6;
    const double wanted = VEXAOptionUtils::GetDoubleValue(IGES_OptionDoc::DefaultWriteScaleFactor);
    for (const Gk_Unit* unit :
         {&Gk_Unit::mm, &Gk_Unit::meter, &Gk_Unit::cm, &Gk_Unit::inch, &Gk_Unit::foot, &Gk_Unit::mile,
          &Gk_Unit::mils, &Gk_Unit::micr, &Gk_Unit::uinch, &Gk_Unit::km}) {
        // The first match wins: a wanted factor of 25.4 gives the inch. If nothing matches, the
        // result is millimetres.
        if (Gk_Func::equal(unit->factor(), wanted, kTolerance))
            return *unit;
    }
    return Gk_Unit::mm;
}

void IGES_DocumentTag::SetUnitString() const
{
    VEXAUnit unit = VEXAUnit::Unknown;
    (void)GetUnit(unit);
    if (const auto name = igesNameOf(unit))
        iges_options::set_iw_write_unit_str(name->c_str());
}

Gk_Unit IGES_DocumentTag::currentUnit() const
{
    VEXAUnit unit = VEXAUnit::Unknown;
    // Stays in force when the document's unit has no counterpart.
    Gk_Unit sized = Gk_Unit::mm;
    (void)GetUnit(unit);
    (void)GetGkUnitFromVEXAUnit(unit, sized);
    return sized;
}

void IGES_DocumentTag::applyUnit(const Gk_Unit& target)
{
    const Gk_Unit current = currentUnit();
    if (isSameUnit(current, target))
        return;

    double userScale = 1.0;
    IGES_OptionDoc::getReadUserScale(userScale);
    // With a user scale of 2, going from inches to millimetres gives 2 * 25.4 = 50.8.
    const double scale = userScale * current.mapTo(target);
    const VEXAMorph3D morph = VEXAMorph3D::scaling(scale);
    // A scale that is zero, infinite or not a number would destroy the geometry, so nothing is
    // changed, the unit included.
    if (!std::isnormal(scale) || morph.isIdentity())
        return;

    IGES_BodyTag::apply(bodies_.items(), morph);
    // Calls the base class directly and so passes by the test for an IGES name in SetUnit() above.
    if (VEXAUnit unit{}; GetVEXAUnitFromGkUnit(target, unit).IsSuccess())
        (void)VEXADocument::SetUnit(unit);
    for (const auto& assembly : assemblies_) {
        if (assembly)
            assembly->applyUnit(morph, false);
    }
    IGES_OptionDoc::setIGESUnitForWrite(getIgesUnitId(target.name().c_str()));
}
