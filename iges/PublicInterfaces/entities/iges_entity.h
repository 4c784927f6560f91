#pragma once

#include "entities/iges_base_entity.h"
#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/VEXAPoint.h"

class iges_color_314;
class iges_curve;
class iges_entity;
class iges_entity_attribs;
class iges_pd_record;
class iges_surface;
class iges_xform_124;
using iges_color_314Handle = VEXAHandle<iges_color_314>;
using iges_entityHandle = VEXAHandle<iges_entity>;
using iges_xform_124Handle = VEXAHandle<iges_xform_124>;

namespace iges {
class ParameterWriter;
class Placement;
} // namespace iges

/// An entity that can carry a matrix and a colour definition.
///
/// Entities share their matrices, points and children freely, and never change one that has another
/// holder: they replace it. The C++ copy constructor, like clone(), is therefore cheap and faithful.
class VEXAIGES_API iges_entity : public iges_base_entity {
public:
    /// Moves the entity: every placed point p becomes matrix(p). No other entity moves.
    void apply(const iges_xform_124& matrix);
    /// Bakes the entity's own matrix into its data, in the classes that can, and detaches it.
    void apply() { bake_matrix(); }

    /// An unwritten twin with the same directory entry, matrix, data and children.
    [[nodiscard]] virtual iges_entityHandle clone() const = 0;
    /// A new entity of the same geometry, for writing; null in the classes that offer none.
    [[nodiscard]] virtual iges_entityHandle copy() const { return {}; }
    /// The entity as a curve, or as a surface; null when it is none. Factories ask at every use of an
    /// entity, and a dynamic_cast searches through all the bases of a class.
    [[nodiscard]] virtual iges_curve* asCurve() { return nullptr; }
    [[nodiscard]] virtual iges_surface* asSurface() { return nullptr; }

    [[nodiscard]] const iges_xform_124Handle& get_xform() const { return matrix_; }
    void setTransform(iges_xform_124Handle matrix) { matrix_ = std::move(matrix); }
    /// A point of the entity's own coordinates, moved by its matrix.
    [[nodiscard]] VEXAPoint3D placed(const VEXAPoint3D& point) const;
    [[nodiscard]] const iges_color_314Handle& get_colorEnt() const { return color_definition_; }
    /// Also sets the colour number to iges::kColorByDefinition. Ignored under the JAMA flavour.
    void setColorEnt(iges_color_314Handle definition);
    /// Leaves the colour number as it is.
    void dropColorEnt()
    {
        attributesChanged();
        color_definition_.reset();
    }

    void getAttrib(iges_entity_attribs& attributes) const;
    /// Writes the colour alone, as getAttrib does.
    void getColorAttrib(iges_entity_attribs& attributes) const;
    void setAttrib(const iges_entity_attribs& attributes);

protected:
    iges_entity() = default;
    iges_entity(int de, iges_scan& scan) : iges_base_entity(de, scan) {}

    /// The frame of every reading constructor. Opens the record, reads the matrix and the colour, and
    /// calls `parse`; if that answers true, and `parse` met no number too large to be read, marks the
    /// entry read and the entity valid.
    bool read_entity(iges_scan& scan, vexa::FunctionRef<bool(iges_pd_record&)> parse);
    /// Two pieces of that frame, for the readers that depart from it. The first opens the record and
    /// gives the answer of `parse`, false when it met a number too large; the second reads the matrix
    /// and the colour.
    bool read_parameters(iges_scan& scan, vexa::FunctionRef<bool(iges_pd_record&)> parse);
    void read_links(iges_scan& scan);
    /// The frame of every writer. Writes the matrix and the colour, lets `print` add the parameters
    /// after the type number, and writes the lines. Answers as write_to_iges_file does.
    int write_entity(FILE* directory, FILE* parameters,
                     vexa::FunctionRef<void(iges::ParameterWriter&)> print);

    /// The writer's answer once the entity has released its data.
    [[nodiscard]] int answer_without_data(int failure) const
    {
        return isWritten() ? 1 : is_Valid() ? failure : 0;
    }

    /// What apply(matrix) does in this class. Children are moved with Placement::move.
    virtual void place(iges::Placement&) {}
    /// What apply() does in this class.
    virtual void bake_matrix() {}

    /// Puts the placement, less its scale, in front of the own matrix. The caller scales the data.
    void compose_matrix(const iges::Placement& placement);
    /// What the entity's data have to take of a placement; null when that is nothing. An entity that
    /// holds a matrix, or asks for one, takes all but the scale into the matrix, which acts last.
    [[nodiscard]] iges::Placement* placement_of_data(iges::Placement& placement, bool intoMatrix = false);
    /// Makes the own matrix start with the half turn that exchanges x with y and negates z.
    void turn_matrix_over();
    /// Detaches the own matrix and applies it; for classes whose `place` moves the data.
    void apply_own_matrix();
    /// Turns a clone into a new entity: a fresh directory entry, no colour, a matrix of its own.
    void make_fresh();

private:
    friend class iges::Placement;

    // The colour definition is read with the directory's attributes, once for every item that a host
    // asks about, so it comes first, nearer to them.
    iges_color_314Handle color_definition_;
    iges_xform_124Handle matrix_;
};

namespace iges {

/// Gives the class Derived, an entity of the kind Base, all that follows from its type alone.
template <class Derived, class Base, EntityType::Number type>
class VEXAIGES_API EntityOf : public Base {
public:
    static constexpr int kType = type;

    [[nodiscard]] int entity_id() const override { return type; }
    [[nodiscard]] iges_entityHandle clone() const override { return twin(); }

protected:
    using Base::Base;

    [[nodiscard]] VEXAHandle<Derived> twin() const
    {
        return vexa::make<Derived>(static_cast<const Derived&>(*this));
    }
    /// A twin that is a new entity; see make_fresh.
    [[nodiscard]] VEXAHandle<Derived> fresh_copy() const
    {
        VEXAHandle<Derived> result = twin();
        result->make_fresh();
        return result;
    }
};

} // namespace iges
