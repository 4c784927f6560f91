/*
 * Translates between IGES units flags, unit names and millimetres, with one table as the source
 * for them. The flag is the index into that table, so its entries must keep their places, and a
 * caller's flag is checked by isUnitsFlag() before it is used as an index. Text is compared in
 * capitals.
 */
#include "file/iges_units.h"

#include "PrivateInterfaces/TextFields.h"
#include "file/IGES_Def.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "toolkit/base/Gk_ErrMgr.h"

#include <iterator>

namespace {

constexpr const char* kUnspecified = "Unspecified";

struct Unit {
    const char* name;
    const char* nameInFile;
    double millimetres;
};

/// Indexed by the units flag. The foot and the mile are the products in double precision.
constexpr Unit kUnits[] = {
    {kUnspecified, "MM", 1.0},
    {"INCH", "IN", 25.4},
    {"MM", "MM", 1.0},
    {nullptr, "MM", 1.0},
    {"FT", "FT", 304.79999999999995},
    {"MI", "MI", 1609343.9999999998},
    {"M", "M", 1000.0},
    {"KM", "KM", 1000000.0},
    {"MIL", "MIL", 0.0254},
    {"UM", "UM", 0.001},
    {"CM", "CM", 10.0},
    {"UIN", "UIN", 2.54e-5},
};

bool isUnitsFlag(int flag)
{
    return flag >= 0 && flag < std::ssize(kUnits);
}

std::string inCapitals(const char* text)
{
    std::string capitals(iges::orEmpty(text));
    std::transform(capitals.begin(), capitals.end(), capitals.begin(), iges::toUpper);
    return capitals;
}

} // namespace

double get_ScaleFactor_From_IGESUnit(int flag)
{
    VEXA_ASSERT(isUnitsFlag(flag));
    return isUnitsFlag(flag) ? kUnits[flag].millimetres : 1.0;
}

const char* iges_unit_name_by_flag(int flag)
{
    // Null for a flag out of range, and also for entry 3, which has no name.
    return isUnitsFlag(flag) ? kUnits[flag].name : nullptr;
}

int iges_unit_flag_from_text(const char* text)
{
    const std::string name = inCapitals(text);
    // Starts past entry 0, whose file name "MM" would otherwise match before entry 2.
    for (int flag = IGES_Def::Inch; isUnitsFlag(flag); ++flag) {
        const Unit& unit = kUnits[flag];
        if (unit.name && (name == unit.name || name == unit.nameInFile))
            return flag;
    }
    return IGES_Def::UnitNotGiven;
}

const char* getIgesUnitId(const char* text)
{
    const std::string name = inCapitals(text);
    // "IN" is answered here because the table search would lead to "INCH"; "FEET" and "METER" are
    // not in the table at all.
    if (name == "IN")
        return kUnits[IGES_Def::Inch].nameInFile;
    if (name == "FEET")
        return kUnits[IGES_Def::Foot].name;
    if (name == "METER")
        return kUnits[IGES_Def::Metre].name;
    return kUnits[iges_unit_flag_from_text(text)].name;
}

void iges_set_unit_name(int flag)
{
    iges::writeHeader().SetUnitString(kUnits[isUnitsFlag(flag) ? flag : IGES_Def::Millimetre].nameInFile);
}

int iges::effectiveUnitsFlag(const VEXAIgesHeaderInfo& header)
{
    const int flag = header.GetUnitId();
    if (flag == IGES_Def::UnitByName) {
        // UnitNotGiven, the answer for an unknown name, has to be 0 for this test. The header's
        // flag itself is then the result.
        if (const int named = iges_unit_flag_from_text(header.GetUnitString()))
            return named;
    }
    return isUnitsFlag(flag) ? flag : IGES_Def::UnitNotGiven;
}
