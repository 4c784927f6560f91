#pragma once

#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"

namespace iges {

/// Reads, as read_as does, the list of type T that each entry of a loop or an edge list names. The
/// entries nearly always name one list, which the factory would find in its cache, already marked,
/// and only count as used once more; so that is all that is done again for the list of the entry
/// before. A list that could not be read is asked for anew.
template <class T>
class SharedListReader {
public:
    explicit SharedListReader(iges_scan& scan) : scan_(scan) {}

    [[nodiscard]] VEXAHandle<T> operator()(int de)
    {
        if (de == lastDE_ && last_)
            return scan_.admitUse(de) ? last_ : nullptr;
        // The entry is remembered only once its list is read, so that a read that throws leaves the
        // reader as it was.
        last_ = read_as<T>(de, scan_, false);
        lastDE_ = de;
        return last_;
    }

private:
    iges_scan& scan_;
    int lastDE_ = 0;
    VEXAHandle<T> last_;
};

} // namespace iges
