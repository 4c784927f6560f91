#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXAString.h"

class iges_property_406;
using iges_property_406Handle = VEXAHandle<iges_property_406>;

/// A property of any form, read only for the name that it may give.
class VEXAIGES_API iges_property_406 final
    : public iges::EntityOf<iges_property_406, iges_entity, iges::EntityType::Property> {
public:
    iges_property_406() = default;
    iges_property_406(int de, iges_scan& scan);

    /// Writes nothing.
    int write_to_iges_file(FILE*, FILE*) override { return 1; }

    /// The first value when that is a string; otherwise empty.
    [[nodiscard]] const char* GetNameFromProperty() const { return name_.c_str(); }

private:
    Gk_String name_;
};
