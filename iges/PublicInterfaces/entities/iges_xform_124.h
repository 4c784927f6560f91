#pragma once

#include "entities/iges_base_entity.h"
#include "toolkit/base/VEXAMorph.h"

class iges_xform_124;
using iges_xform_124Handle = VEXAHandle<iges_xform_124>;

/// The transformation matrix: p -> s R p + T. The scale s exists in memory only; a file holds R and T.
class VEXAIGES_API iges_xform_124 final : public iges_base_entity {
public:
    /// The identity.
    iges_xform_124() = default;
    /// Reads the matrix, with the chain of its parents multiplied in.
    iges_xform_124(int de, iges_scan& scan);
    /// Rows of (R1, R2, R3, T).
    explicit iges_xform_124(const double (&rows)[3][4]);
    explicit iges_xform_124(const VEXAMorph3D& morph);

    /// The same values and validity under a fresh directory entry.
    [[nodiscard]] iges_xform_124Handle copy() const;

    [[nodiscard]] int entity_id() const override { return iges::EntityType::TransformationMatrix; }
    /// Writes a new entry on every call; the identity writes none and answers 0.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// The values as they stand, R not made orthonormal.
    [[nodiscard]] const VEXAMorph3D& morph() const { return morph_; }
    /// An element of the 4 x 4 matrix, without the scale; indices start at 0.
    [[nodiscard]] double getElement(int row, int column) const;
    void set(const double (&rows)[3][4]);
    [[nodiscard]] double getScale() const { return morph_.scaleFactor(); }
    void setScale(double scale);
    void scaleTrans(double factor);

    /// Becomes this after `first`. The scales take no part.
    void multiply(const iges_xform_124& first);
    void multiply(const iges_xform_124Handle& first);
    /// Becomes `other` after this. Other's scale acts on T, and on s only if `multiplyScales`.
    void apply(const iges_xform_124& other, bool multiplyScales);
    /// Becomes this after the half turn that exchanges x with y and negates z.
    void reverse();
    [[nodiscard]] bool isIdentity() const;

private:
    VEXAMorph3D morph_;
};

/// A matrix whose determinant is 1 comes back unchanged; any other is made orthonormal from its first
/// two columns, and stays a mirror if it was one. Raises a Gk_Exception when these span no plane.
[[nodiscard]] VEXAIGES_API VEXAAffine3D orthonormalRotation(const VEXAAffine3D& rotation);
