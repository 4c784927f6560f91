#pragma once

#include "entities/iges_entity.h"

// Entities that are read only so that what they point to is read. They keep nothing, write nothing,
// and all answer the entity_id of a drawing.

namespace iges {

class VEXAIGES_API Container : public iges_entity {
public:
    int write_to_iges_file(FILE*, FILE*) override { return 1; }

protected:
    Container() = default;
    Container(int de, iges_scan& scan) : iges_entity(de, scan) {}

    /// Lets `follow` read what the record points to, unless the read has been cancelled.
    void read_container(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> follow);
};

template <class Derived>
using ContainerOf = EntityOf<Derived, Container, EntityType::Drawing>;

} // namespace iges

class VEXAIGES_API iges_drawing_entity_404 final : public iges::ContainerOf<iges_drawing_entity_404> {
public:
    iges_drawing_entity_404() = default;
    /// Reads the annotation of a drawing of form 0, but not its views.
    iges_drawing_entity_404(int de, iges_scan& scan);
};

class VEXAIGES_API iges_solid_assembly_entity_184 final
    : public iges::ContainerOf<iges_solid_assembly_entity_184> {
public:
    iges_solid_assembly_entity_184() = default;
    /// Reads the members, but not their matrices.
    iges_solid_assembly_entity_184(int de, iges_scan& scan);
};

class VEXAIGES_API iges_general_symbol_entity_228 final
    : public iges::ContainerOf<iges_general_symbol_entity_228> {
public:
    iges_general_symbol_entity_228() = default;
    /// Reads the geometry and the leaders of a symbol of form 0, but not its note.
    iges_general_symbol_entity_228(int de, iges_scan& scan);
};

using iges_drawing_entity_404Handle = VEXAHandle<iges_drawing_entity_404>;
using iges_solid_assembly_entity_184Handle = VEXAHandle<iges_solid_assembly_entity_184>;
using iges_general_symbol_entity_228Handle = VEXAHandle<iges_general_symbol_entity_228>;
