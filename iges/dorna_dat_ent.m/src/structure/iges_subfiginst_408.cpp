/*
 * Places a subfigure definition at an offset with a uniform scale. An instance is read from its
 * record, built from a given definition, or made from an associativity group, which is first
 * turned into a definition of its own. Changes of unit and placement act on the offset and the
 * matrix here, while the geometry stays with the definition and is moved through it.
 */
#include "entities/iges_subfiginst_408.h"

#include "MemberReading.h"
#include "PrivateInterfaces/ColorInheritance.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "PrivateInterfaces/ReadPass.h"
#include "entities/iges_associate_402.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

iges_subfiginst_408::iges_subfiginst_408(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const bool read = read_entity(scan, [&](iges_pd_record& in) {
        // The pointer is checked before it is followed; a bad one ends the parse, and definition_
        // stays empty.
        if (!scan.IsValidDE(in.getInt(1)))
            return false;
        definition_ = readSubfigDef(in.getInt(1), scan);
        translation_ = in.getPoint3(2);
        scale_ = iges::readInstanceScale(in, 5);
        iges::readNameProperty(in, 6, scan, name_);
        return true;
    });
    // The pass of instances leaves an invalid one out without a word.
    if (!read || !definition_)
        iges::reportUnreadable(de);
    // An instance is no better than its definition: one that was read but is invalid makes the
    // instance invalid too.
    setValidity(read && definition_ && definition_->is_Valid());
}

iges_subfiginst_408::iges_subfiginst_408(iges_subfigdef_308Handle definition, double x, double y, double z,
                                         double scale)
    : definition_(std::move(definition)), translation_(x, y, z), scale_(scale)
{
    setValidity(definition_.IsValid());
}

iges_subfiginst_408::iges_subfiginst_408(const iges_associate_402Handle& group)
{
    if (!group)
        return;
    definition_ = vexa::make<iges_subfigdef_308>(group);
    // The colour travels from the group to the definition and from there to the members, so these
    // two calls cannot change places.
    iges::passColor(*group, *definition_, false);
    definition_->propogateColor();
    setValidity(true);
}

int iges_subfiginst_408::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(definition_) << translation_ << scale_;
    });
}

void iges_subfiginst_408::applyUnit(const iges_xform_124& unit)
{
    // Instances can share a matrix, so scale a copy.
    if (get_xform()) {
        setTransform(vexa::make<iges_xform_124>(*get_xform()));
        get_xform()->scaleTrans(unit.getScale());
    }
    // scale_ is a plain ratio and does not depend on the unit. With a unit scale of 25.4, an
    // offset of (1, 0, 2) becomes (25.4, 0, 50.8).
    translation_ = unit.getScale() * translation_;
}

void iges_subfiginst_408::place(iges::Placement& placement)
{
    compose_matrix(placement);
    // The offset is mapped as a vector, so the translation of the placement is not added to it a
    // second time.
    translation_ = placement.morph().mapVector(translation_);
}

void iges_subfiginst_408::bake_matrix()
{
    if (definition_)
        definition_->apply();
}
