/*
 * Gives entities their common reading, writing, attributes and placement. A derived entity passes
 * a callback that parses or prints its own parameters, while the code here opens the record,
 * follows the matrix and colour links and keeps the directory pointers in step. Placement runs
 * from apply() to the entity's place(), which can use compose_matrix() or placement_of_data() to
 * divide the movement between the matrix and the stored data.
 */
#include "entities/iges_entity.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "entities/iges_color_314.h"
#include "entities/iges_entity_attribs.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

// Only parses: unlike read_entity, it follows no links, marks nothing as read and leaves the
// validity alone.
bool iges_entity::read_parameters(iges_scan& scan, vexa::FunctionRef<bool(iges_pd_record&)> parse)
{
    int opened = 0;
    iges_pd_record record(scan, pd_pointer_, pd_line_count_, DE_line(), &opened);
    if (!opened)
        return false;
    const bool parsed = parse(record);
    return took_every_number(record, scan) && parsed;
}

void iges_entity::read_links(iges_scan& scan)
{
    if (xform_pointer_ != 0)
        matrix_ = iges_read_xform_by_DE(xform_pointer_, scan, DE_line());
    // The pointer is kept negated, as write_entity stores it: a definition at entry 7 is held as
    // -7 and looked up as 7.
    if (color_pointer_ != 0)
        color_definition_ = iges_read_color_by_DE(-color_pointer_, scan);
}

bool iges_entity::read_entity(iges_scan& scan, vexa::FunctionRef<bool(iges_pd_record&)> parse)
{
    // As read_parameters does, without a second call through a FunctionRef for every entity.
    int opened = 0;
    iges_pd_record record(scan, pd_pointer_, pd_line_count_, DE_line(), &opened);
    if (!opened)
        return false;
    read_links(scan);
    // Asked also when `parse` refuses, since a number lost can make the entity look degenerate.
    const bool parsed = parse(record);
    if (!took_every_number(record, scan) || !parsed)
        return false;
    scan.markRead(DE_line());
    setValidity(true);
    return true;
}

int iges_entity::write_entity(FILE* directory, FILE* parameters,
                              vexa::FunctionRef<void(iges::ParameterWriter&)> print)
{
    return write_record_once(directory, parameters, [&](iges::ParameterWriter& out) {
        // Matrix and colour are written first, because their entry numbers must be known for this
        // entity's own pointers.
        xform_pointer_ = out.write(matrix_.get());
        color_pointer_ = -out.write(color_definition_.get());
        print(out);
    });
}

void iges_entity::setColorEnt(iges_color_314Handle definition)
{
    if (iges_options::iw_write_for_JAMA == 1)
        return;
    color_definition_ = std::move(definition);
    set_color(iges::kColorByDefinition);
}

void iges_entity::getAttrib(iges_entity_attribs& attributes) const
{
    attributes.setDE(DE_line());
    getColorAttrib(attributes);
    attributes.setLabel(name());
    attributes.setLevel(level());
    attributes.setLineFont(line_font());
    attributes.setLineWeight(line_weight());
    attributes.setVisible(!hidden());
}

void iges_entity::getColorAttrib(iges_entity_attribs& attributes) const
{
    // Set first, because setColorAsRGB then picks the number again from the definition: components
    // 100, 0, 0 become 1, 0, 0, which match a numbered colour.
    attributes.setColor(static_cast<iges_entity_attribs::IGES_COLOR>(color()));
    if (color_definition_) {
        const auto fraction = [this](int component) {
            return color_definition_->get_color_component(component) / 100;
        };
        attributes.setColorAsRGB(fraction(0), fraction(1), fraction(2));
    }
}

void iges_entity::setAttrib(const iges_entity_attribs& attributes)
{
    set_color(attributes.getColor());
    set_label(attributes.getLabel());
    set_level(attributes.getLevel());
    set_line_font(attributes.getLineFont());
    set_line_weight(attributes.getLineWeight());
    set_blank_status(attributes.getVisible() ? 0 : 1);
    setAttribflag(true);
}

void iges_entity::apply(const iges_xform_124& matrix)
{
    iges::Placement placement(matrix);
    place(placement);
}

void iges_entity::compose_matrix(const iges::Placement& placement)
{
    // Copies and segments can share the matrix, so replace it.
    if (matrix_) {
        matrix_ = vexa::make<iges_xform_124>(*matrix_);
        // The scale stays out of the matrix in both branches, so the caller must still apply it to
        // the data.
        matrix_->apply(placement.matrix(), false);
    } else {
        matrix_ = placement.matrix().copy();
        matrix_->setScale(1.0);
    }
}

// Gives what is left for the stored data to undergo: the whole placement if no matrix takes it,
// null if the matrix took all, or just the scaling, as for a scale of 2.
iges::Placement* iges_entity::placement_of_data(iges::Placement& placement, bool intoMatrix)
{
    if (!matrix_ && !intoMatrix)
        return &placement;
    compose_matrix(placement);
    return placement.scale() == 1.0 ? nullptr : &placement.scaling();
}

void iges_entity::turn_matrix_over()
{
    matrix_ = matrix_ ? vexa::make<iges_xform_124>(*matrix_) : vexa::make<iges_xform_124>(VEXAMorph3D());
    matrix_->reverse();
}

VEXAPoint3D iges_entity::placed(const VEXAPoint3D& point) const
{
    return matrix_ ? matrix_->morph().mapPoint(point) : point;
}

void iges_entity::apply_own_matrix()
{
    // The matrix is taken out before it is applied, or place() could compose it with itself.
    if (const iges_xform_124Handle own = std::exchange(matrix_, nullptr))
        apply(*own);
}

void iges_entity::make_fresh()
{
    reset_directory_entry();
    color_definition_.reset();
    if (matrix_)
        matrix_ = matrix_->copy();
}
