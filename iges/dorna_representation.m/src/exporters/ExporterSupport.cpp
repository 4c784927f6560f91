/*
 * Reads colour, label and name from IGES entities for the exporters, where false means there was
 * nothing to export and the output was left untouched.
 */
#include "ExporterSupport.h"

#include "entities/iges_entity.h"
#include "entities/iges_entity_attribs.h"

#include <algorithm>

namespace iges {

bool exportColor(const iges_entity_attribs& record, std::span<double, 4> rgba)
{
    // A record without a colour gives the unset components; most items of a file have none.
    if (record.getColor() == iges_entity_attribs::NoColor)
        return false;
    constexpr double unset = -1.0;
    std::array<double, 4> color{unset, unset, unset, unset};
    record.getColorAsRGB(color[0], color[1], color[2]);
    if (std::ranges::all_of(color,
                            [](double value) { return Gk_Func::equal(value, unset, Gk_Def::FuzzReal); }))
        return false;
    // The fourth component is never passed to getColorAsRGB, so it stays unset: 0.2, 0.4, 0.6 is
    // exported as 0.2, 0.4, 0.6, -1.
    std::ranges::copy(color, rgba.begin());
    return true;
}

bool exportLabel(const iges_entity_attribs& record, VEXAString& label)
{
    if (*record.getLabel() == '\0')
        return false;
    label = record.getLabel();
    return true;
}

bool exportName(const iges_entity& entity, VEXAString& label)
{
    const std::string_view name = entity.name();
    if (name.empty())
        return false;
    // Longer names are cut to the length of a label; substr leaves shorter ones whole.
    label = name.substr(0, iges_base_entity::kLabelLength);
    return true;
}

iges_entity_attribs attributesOf(const iges_entity& entity)
{
    iges_entity_attribs record;
    entity.getAttrib(record);
    return record;
}

VEXAString directoryEntryText(int de)
{
    return "DE:" + std::to_string(de);
}

} // namespace iges
