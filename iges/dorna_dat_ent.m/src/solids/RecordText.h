#pragma once

#include "entities/iges_entity.h"

#include <initializer_list>
#include <string>

namespace iges {

/// The pointer to an entity that has been written; 0 for a null or unwritten one.
[[nodiscard]] inline int writtenPointer(const iges_entityHandle& entity)
{
    return entity && entity->isWritten() ? entity->DE_line() : 0;
}

/// Each integer after a comma.
[[nodiscard]] inline std::string recordText(std::initializer_list<int> parameters)
{
    std::string text;
    for (const int parameter : parameters)
        text.append(",").append(std::to_string(parameter));
    return text;
}

} // namespace iges
