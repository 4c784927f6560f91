#pragma once

#include "entities/iges_entity.h"

class iges_view_entity_410;
using iges_view_entity_410Handle = VEXAHandle<iges_view_entity_410>;

/// A view. Only its number and its matrix, a working coordinate system, are kept.
class VEXAIGES_API iges_view_entity_410 final
    : public iges::EntityOf<iges_view_entity_410, iges_entity, iges::EntityType::View> {
public:
    iges_view_entity_410() = default;
    explicit iges_view_entity_410(int viewNumber) : view_number_(viewNumber) {}
    iges_view_entity_410(int de, iges_scan& scan);

    /// Writes form 0 with scale 1 and no clipping planes, whether the view is valid or not.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    [[nodiscard]] int getViewNumber() const { return view_number_; }
    void setViewNumber(int viewNumber) { view_number_ = viewNumber; }

private:
    int view_number_ = 0;
};
