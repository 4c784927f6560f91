#pragma once

#include "entities/iges_entity.h"

namespace iges {

/// Gives a part the colour of the whole, if the whole has one: when the part has none of its own,
/// or always with `replace`.
inline void passColor(const iges_entity& whole, iges_entity& part, bool replace)
{
    if (whole.color() == 0 || (!replace && (part.color() != 0 || part.get_colorEnt())))
        return;
    if (whole.get_colorEnt()) {
        part.setColorEnt(whole.get_colorEnt());
    } else if (whole.color() != kColorByDefinition) {
        part.dropColorEnt();
        part.set_color(whole.color());
    }
}

} // namespace iges
