#pragma once

#include "PrivateInterfaces/ParameterWriter.h"

namespace iges {

/// Writes the faces of a shell or the voids of a solid, and then adds to `out` the count of those
/// that stand in the file, and a pointer and an orientation for each. Gives that count.
template <class Record, class Handle>
std::size_t writeOriented(ParameterWriter& out, const std::vector<Record>& records, Handle Record::*entity)
{
    std::vector<int> pairs;
    for (const Record& record : records)
        if (const int de = out.writeOrReport((record.*entity).get()))
            pairs.insert(pairs.end(), {de, record.orientation});
    out << pairs.size() / 2 << pairs;
    return pairs.size() / 2;
}

} // namespace iges
