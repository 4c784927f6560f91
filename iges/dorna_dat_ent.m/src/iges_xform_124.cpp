/*
 * Holds a transformation as rotation, translation and a separate scale, and combines it with
 * others. Only the three rows of rotation and translation are written to the file, so the scale
 * exists in memory alone. set(), multiply() and scaleTrans() keep the scale that was there, and
 * apply() does so unless told to multiply. A matrix read with a parent absorbs it, so that no
 * chain of pointers is left to follow.
 */
#include "entities/iges_xform_124.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "file/iges_entity_factory.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

namespace {

constexpr double kLargestElement = 2147483647.0;
constexpr int kTranslationColumn = 3;
constexpr int kLeftHandedForm = 1;

VEXAMorph3D withScale(const VEXAMorph3D& morph, double scale)
{
    return VEXAMorph3D(morph.affine(), morph.translation(), scale);
}

VEXAPoint3D unit(VEXAPoint3D direction)
{
    if (!direction.Normalize())
        Gk_ErrMgr::raise("a rotation matrix flattens space");
    return direction;
}

} // namespace

// Returns a rotation near determinant 1 untouched, brings the columns to unit length near 1 or -1,
// and otherwise rebuilds the axes from x and y. Columns (2,0,0), (0,2,0), (0,0,-2) have
// determinant -8 and give (1,0,0), (0,1,0), (0,0,-1), so a left-handed matrix stays so.
VEXAAffine3D orthonormalRotation(const VEXAAffine3D& rotation)
{
    constexpr double closeEnough = 1e-8;
    const double determinant = rotation.Determinant();
    if (Gk_Func::equal(determinant, 1, closeEnough))
        return rotation;

    const VEXAPoint3D x = unit(rotation.GetColumn(0));
    const VEXAPoint3D y = unit(rotation.GetColumn(1));
    if (Gk_Func::equal(std::abs(determinant), 1))
        return VEXAAffine3D::FromColumns(x, y, unit(rotation.GetColumn(2)));
    const VEXAPoint3D z = unit(x.VectorProduct(y));
    return VEXAAffine3D::FromColumns(x, Gk_Func::equal(x.Dot(y), 0) ? y : z.VectorProduct(x),
                                     determinant < 0 ? -z : z);
}

iges_xform_124::iges_xform_124(int de, iges_scan& scan) : iges_base_entity(de, scan)
{
    // The parent is folded into this matrix below, so the pointer is cleared lest it be applied a
    // second time.
    const int parent = std::exchange(xform_pointer_, 0);
    color_pointer_ = 0; // It is never followed, so would be written as it stood in this file.
    set_root(false);

    int opened = 0;
    const iges_pd_record record(scan, pd_pointer_, pd_line_count_, de, &opened);
    // An open record names the type of its entry.
    if (!opened || scan.entryType(de) != iges::EntityType::TransformationMatrix)
        return;
    double rows[3][4];
    int index = 0;
    for (auto& row : rows) {
        for (double& element : row) {
            element = record.getReal(++index);
            if (std::abs(element) > kLargestElement)
                element = 0;
        }
    }
    if (!took_every_number(record, scan))
        return;
    set(rows);
    scan.markRead(de);
    setValidity(true);
    if (const iges_xform_124Handle outer = iges_read_xform_by_DE(parent, scan, de))
        apply(*outer, false);
}

iges_xform_124::iges_xform_124(const double (&rows)[3][4])
{
    set(rows);
    setValidity(true);
}

iges_xform_124::iges_xform_124(const VEXAMorph3D& morph) : morph_(morph)
{
    setValidity(true);
}

iges_xform_124Handle iges_xform_124::copy() const
{
    iges_xform_124Handle result = vexa::make<iges_xform_124>(morph_);
    // The constructor sets the copy valid, so the original's state has to be carried over.
    result->setValidity(is_Valid());
    return result;
}

int iges_xform_124::write_to_iges_file(FILE* directory, FILE* parameters)
{
    // Nothing is written for an identity, and the result 0 serves as a null pointer.
    if (isIdentity())
        return 0;
    // Only form 0 is changed. A determinant below 0, as of the diagonal 1, 1, -1, marks the matrix
    // as left-handed.
    if (form() == 0 && morph_.affine().Determinant() < 0)
        set_form(kLeftHandedForm);
    return write_record(directory, parameters, [this](iges::ParameterWriter& out) {
        for (int row = 0; row < 3; ++row)
            out << morph_.affine().GetRow(row) << morph_.translation()[row];
    });
}

double iges_xform_124::getElement(int row, int column) const
{
    // The implied fourth row is 0, 0, 0, 1; other positions outside the matrix give 0.
    if (row < 0 || row > 2 || column < 0 || column > kTranslationColumn)
        return row == 3 && column == 3 ? 1 : 0;
    return column == kTranslationColumn ? morph_.translation()[row] : morph_.affine().GetElement(row, column);
}

void iges_xform_124::set(const double (&rows)[3][4])
{
    VEXAAffine3D rotation;
    VEXAPoint3D translation;
    for (int row = 0; row < 3; ++row) {
        rotation.SetRow(row, {rows[row][0], rows[row][1], rows[row][2]});
        translation[row] = rows[row][kTranslationColumn];
    }
    morph_ = VEXAMorph3D(rotation, translation, getScale());
}

void iges_xform_124::setScale(double scale)
{
    morph_ = withScale(morph_, scale);
}

void iges_xform_124::scaleTrans(double factor)
{
    morph_ = VEXAMorph3D(morph_.affine(), factor * morph_.translation(), getScale());
}

void iges_xform_124::multiply(const iges_xform_124& first)
{
    // The argument acts before this matrix, the reverse of apply(). The own scale is set to 1 for
    // the product and then put back.
    morph_ = withScale(withScale(morph_, 1).multiply(first.morph_), getScale());
}

void iges_xform_124::multiply(const iges_xform_124Handle& first)
{
    if (first)
        multiply(*first);
}

void iges_xform_124::apply(const iges_xform_124& other, bool multiplyScales)
{
    const VEXAMorph3D product = other.morph_.multiply(morph_);
    morph_ = multiplyScales ? product : withScale(product, getScale());
}

void iges_xform_124::reverse()
{
    // Swaps x and y and negates z, taking (1, 2, 3) to (2, 1, -3), before the old matrix acts. The
    // determinant of this step is 1, so handedness stays.
    multiply(iges_xform_124({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}}));
}

bool iges_xform_124::isIdentity() const
{
    // A matrix that gives no rotation places nothing.
    bool result = true;
    // unit() raises an error when a column has no length; attempt() catches it and the result
    // stays true.
    static_cast<void>(vexa::attempt([&] {
        result =
            VEXAMorph3D(orthonormalRotation(morph_.affine()), morph_.translation(), getScale()).isIdentity();
    }));
    return result;
}
