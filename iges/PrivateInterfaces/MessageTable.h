#pragma once

#include "file/verevMesg.h"

#include <span>

namespace iges {

struct BuiltInMessage {
    int id;
    verevMesg::Type type;
    const char* format;
};

/// The messages as they are before any table file is read, in table order.
[[nodiscard]] std::span<const BuiltInMessage> builtInMessages();

} // namespace iges
