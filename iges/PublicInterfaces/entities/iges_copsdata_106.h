#pragma once

#include "entities/SharedData.h"
#include "entities/iges_curve.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <span>

namespace iges {

/// The forms of copious data that are read.
struct CopiousForm {
    enum Number : int {
        Points2D = 1,
        Points3D = 2,
        Path2D = 11,
        Path3D = 12,
        PathWithVectors = 13,
        CentreLine = 20,
        CentreLineThroughCentres = 21,
        FirstSection = 31,
        LastSection = 38,
        WitnessLine = 40,
        ClosedPath2D = 63,
    };

    /// The forms whose points, in order, make a curve of the model.
    [[nodiscard]] static constexpr bool isPlanarPath(int form)
    {
        return form == Points2D || form == Path2D || form == ClosedPath2D;
    }
    [[nodiscard]] static constexpr bool isSpatialPath(int form)
    {
        return form == Points3D || form == Path3D || form == PathWithVectors;
    }
    [[nodiscard]] static constexpr bool isPath(int form) { return isPlanarPath(form) || isSpatialPath(form); }
    /// The forms of a drawing whose points pair up into separate lines.
    [[nodiscard]] static constexpr bool isSection(int form)
    {
        return form >= FirstSection && form <= LastSection;
    }
    [[nodiscard]] static constexpr bool isCentreOrSection(int form)
    {
        return form == CentreLine || form == CentreLineThroughCentres || isSection(form);
    }
};

/// Copious data 106: a list of points, whose meaning is given by the form.
///
/// A short record reads as zeros, as long as it has at least as many parameters as it claims points.
class VEXAIGES_API CopiousData : public iges_curve {
public:
    /// The points of any form, before the entity's matrix; in the planar forms z is ZT. The view lasts
    /// until the entity changes or releases its data.
    [[nodiscard]] std::span<const VEXAPoint3D> points() const { return data_->points; }
    /// -1 after ReleaseData.
    [[nodiscard]] int getNumPoints() const { return data_.ifHeld(points().size()); }

    [[nodiscard]] iges_genpoint3 getStartPoint() const override;
    [[nodiscard]] iges_genpoint3 getEndPoint() const override;
    /// Keeps the form.
    [[nodiscard]] iges_curveHandle make_copy() const override;
    /// Does nothing.
    void reverse() override {}
    /// Points that were given as values are never released.
    void ReleaseData() override;

protected:
    struct Data {
        int interpretation = -1; ///< IP, which is never checked against the form.
        double zt = 0;
        std::vector<VEXAPoint3D> points;
    };

    CopiousData() = default;
    CopiousData(int de, iges_scan& scan) : iges_curve(de, scan) {}
    CopiousData(Data data, iges_xform_124Handle matrix);

    /// Reads IP, and N points that stand `stride` parameters apart; with a stride of 2, also ZT.
    [[nodiscard]] bool read_points(const iges_pd_record& in, int stride);
    /// False for exactly two points that coincide.
    [[nodiscard]] bool has_extent() const;
    /// Scales the points, and puts the rest into the matrix.
    void place(Placement& placement) override { move_points(placement_of_data(placement, true)); }
    void move_points(const Placement* placement);

    SharedData<Data> data_;

private:
    bool releasable_ = true;
};

/// Copious data in the plane z = ZT.
class VEXAIGES_API CopiousData2D : public CopiousData {
public:
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// A copy of a point, counted from 0; null out of range.
    [[nodiscard]] iges_genpoint2Handle getPoint(int index) const;
    [[nodiscard]] iges_genpoint2Handle operator[](int index) const { return getPoint(index); }
    void addPoint(const iges_genpoint2Handle& point);
    [[nodiscard]] double getZvalue() const { return data_->zt; }
    void setZvalue(double zt);

    /// These replace the first and the last point, and ignore z.
    void setStartPoint(const iges_genpoint3& point) override;
    void setEndPoint(const iges_genpoint3& point) override;

    CopiousData2D() = default;
    /// Takes the first `count` of the points, and leaves the form for the caller to set.
    CopiousData2D(int interpretation, int count, const VEXADynamicArray<iges_genpoint2Handle>& points,
                  double zt, iges_xform_124Handle matrix = {});

protected:
    CopiousData2D(int de, iges_scan& scan) : CopiousData(de, scan) {}
};

/// Copious data in space.
class VEXAIGES_API CopiousData3D : public CopiousData {
public:
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// A copy of a point, counted from 0; null out of range.
    [[nodiscard]] iges_genpoint3Handle getPoint(int index) const;
    [[nodiscard]] iges_genpoint3Handle operator[](int index) const { return getPoint(index); }
    void addPoint(const iges_genpoint3Handle& point);

    /// These add a point before the first and after the last.
    void setStartPoint(const iges_genpoint3& point) override;
    void setEndPoint(const iges_genpoint3& point) override;

protected:
    using CopiousData::CopiousData;

    int write_triples(FILE* directory, FILE* parameters, int interpretation);
};

} // namespace iges

class iges_copsdata_106_form11_63;
class iges_copsdata_106_form12;
class iges_copsdata_106_form3_13;
class iges_copsdata_106_form20_38;
class iges_copsdata_106_form40;
using iges_copsdata_106_form11_63Handle = VEXAHandle<iges_copsdata_106_form11_63>;
using iges_copsdata_106_form12Handle = VEXAHandle<iges_copsdata_106_form12>;
using iges_copsdata_106_form3_13Handle = VEXAHandle<iges_copsdata_106_form3_13>;
using iges_copsdata_106_form20_38Handle = VEXAHandle<iges_copsdata_106_form20_38>;
using iges_copsdata_106_form40Handle = VEXAHandle<iges_copsdata_106_form40>;

/// Forms 1, 11 and 63: points, a path or a closed path in a plane.
class VEXAIGES_API iges_copsdata_106_form11_63 final
    : public iges::EntityOf<iges_copsdata_106_form11_63, iges::CopiousData2D, iges::EntityType::CopiousData> {
public:
    using EntityOf::EntityOf;
    /// Invalid when it is just two points that coincide.
    iges_copsdata_106_form11_63(int de, iges_scan& scan);
};

/// Forms 20, 21 and 31 to 38: centre lines and hatching. Always read as a root.
class VEXAIGES_API iges_copsdata_106_form20_38 final
    : public iges::EntityOf<iges_copsdata_106_form20_38, iges::CopiousData2D, iges::EntityType::CopiousData> {
public:
    using EntityOf::EntityOf;
    iges_copsdata_106_form20_38(int de, iges_scan& scan);
};

/// Form 40: the witness line of a dimension. Never read as a root.
class VEXAIGES_API iges_copsdata_106_form40 final
    : public iges::EntityOf<iges_copsdata_106_form40, iges::CopiousData2D, iges::EntityType::CopiousData> {
public:
    using EntityOf::EntityOf;
    iges_copsdata_106_form40(int de, iges_scan& scan);
};

/// Forms 2 and 12: points or a path in space.
class VEXAIGES_API iges_copsdata_106_form12 final
    : public iges::EntityOf<iges_copsdata_106_form12, iges::CopiousData3D, iges::EntityType::CopiousData> {
public:
    iges_copsdata_106_form12() = default;
    /// Invalid when it is just two points that coincide.
    iges_copsdata_106_form12(int de, iges_scan& scan);
    /// A path, of form 12, through the first `count` of the points.
    iges_copsdata_106_form12(int interpretation, int count,
                             const VEXADynamicArray<iges_genpoint3Handle>& points,
                             iges_xform_124Handle matrix = {});

private:
    void place(iges::Placement& placement) override { move_points(placement_of_data(placement)); }
};

/// Form 13: a path in space with a vector at each point. The vectors are not kept, so it is written as
/// form 12.
class VEXAIGES_API iges_copsdata_106_form3_13 final
    : public iges::EntityOf<iges_copsdata_106_form3_13, iges::CopiousData3D, iges::EntityType::CopiousData> {
public:
    iges_copsdata_106_form3_13() = default;
    iges_copsdata_106_form3_13(int de, iges_scan& scan);

    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// Keeps the whole directory entry.
    [[nodiscard]] iges_curveHandle make_copy() const override { return twin(); }
};
