/*
 * Fills one table that pairs unit numbers with names and another that pairs 0 and 1 with #f and
 * #t; each call appends the rows again.
 */
#include "document/IGES_MapUtil.h"

VEXADynamicArray<Iges_Couple> IGES_MapUtil::Ig_Unit_Map;
VEXADynamicArray<Iges_Couple> IGES_MapUtil::ON_OFF_Map;

void IGES_MapUtil::init_filter_maps()
{
    const Iges_Couple units[] = {{0, "UNSPECIFIED"}, {1, "INCH"}, {2, "MM"}, {4, "FT"},  {5, "MI"},  {6, "M"},
                                 {7, "KM"},          {8, "MIL"},  {9, "UM"}, {10, "CM"}, {11, "UIN"}};
    Ig_Unit_Map.insert(Ig_Unit_Map.end(), std::begin(units), std::end(units));
    ON_OFF_Map.emplace_back(0, "#f");
    ON_OFF_Map.emplace_back(1, "#t");
}
