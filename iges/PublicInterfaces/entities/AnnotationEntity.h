#pragma once

#include "entities/iges_entity.h"

namespace iges {

/// A note, leader or dimension. It is never written, and apply(matrix) changes only its matrix,
/// which then also carries the scale.
class VEXAIGES_API AnnotationEntity : public iges_entity {
public:
    int write_to_iges_file(FILE*, FILE*) override { return 1; }

protected:
    AnnotationEntity() = default;
    AnnotationEntity(int de, iges_scan& scan) : iges_entity(de, scan) {}

    /// Turns a clone into a new entity with a matrix and a colour definition of its own.
    void make_fresh_with_color();

private:
    void place(Placement& placement) override;
};

} // namespace iges
