/*
 * Keeps parameter 2 as the name when parameter 1 is positive; without it the record still counts
 * as valid.
 */
#include "entities/iges_property_406.h"

#include "file/iges_pd_record.h"

iges_property_406::iges_property_406(int de, iges_scan& scan) : EntityOf(de, scan)
{
    setValidity(read_parameters(scan, [this](iges_pd_record& in) {
        if (in.getInt(1) > 0)
            name_ = in.getString(2);
        return true;
    }));
}
