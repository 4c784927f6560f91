#pragma once

#include "toolkit/base/VEXALocalNumericLocaleOverride.h"

namespace iges {

/// The scope of one read, header or scan call. Such calls nest where a file refers to another.
/// The outermost forgets an earlier cancel.
class ReadCall {
public:
    ReadCall();
    ~ReadCall();

    [[nodiscard]] static bool isNested();

private:
    VEXALocalNumericLocaleOverride locale_;
};

} // namespace iges
