#pragma once

#include "entities/SharedData.h"
#include "entities/iges_surface.h"

#include <array>
#include <vector>

class iges_parsplsurf_114;
using iges_parsplsurf_114Handle = VEXAHandle<iges_parsplsurf_114>;

/// A grid of M x N polynomial patches, bicubic at most, over the break points TU(0..M) in s and
/// TV(0..N) in t.
///
/// Patch k = i N + j lies between TU(i), TU(i + 1), TV(j) and TV(j + 1). Its coefficients are for local
/// parameters that run from 0 to 1, and that of s^a t^b has the index 4 b + a, whatever the patch's
/// orders. Out of range, and after ReleaseData, a getter gives 0 and a setter does nothing.
class VEXAIGES_API iges_parsplsurf_114 final
    : public iges::EntityOf<iges_parsplsurf_114, iges_surface, iges::EntityType::ParametricSplineSurface> {
public:
    /// Empty and invalid.
    iges_parsplsurf_114() = default;
    /// Invalid for falling break points and for a short record, unless it lacks only z coefficients.
    iges_parsplsurf_114(int de, iges_scan& scan);

    /// -1 after ReleaseData.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    [[nodiscard]] iges_entityHandle copy() const override { return twin(); }
    /// The first and the last break points.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;
    void ReleaseData() override { data_.releaseInstance(instances_); }

    /// Exchanges s with t, which turns the surface over. False after ReleaseData.
    bool negate();

    [[nodiscard]] int count_s() const { return data_->axes[S].count; }
    [[nodiscard]] int count_t() const { return data_->axes[T].count; }
    void get_nseg(int& countS, int& countT) const;
    /// The orders for which each patch has room: 4 in a surface that was read.
    void max_order(int& orderS, int& orderT) const;
    /// The largest order of any patch; -1 after ReleaseData.
    [[nodiscard]] int max_order_s() const { return largest_order(S); }
    [[nodiscard]] int max_order_t() const { return largest_order(T); }
    [[nodiscard]] int order_s(int patch) const { return order(S, patch); }
    [[nodiscard]] int order_t(int patch) const { return order(T, patch); }

    [[nodiscard]] double param_s(int i) const { return break_point(S, i); }
    [[nodiscard]] double param_t(int j) const { return break_point(T, j); }
    [[nodiscard]] double start_par_s(int patch) const { return param_s(column(patch)); }
    [[nodiscard]] double end_par_s(int patch) const { return param_s(column(patch) + 1); }
    [[nodiscard]] double start_par_t(int patch) const { return param_t(row(patch)); }
    [[nodiscard]] double end_par_t(int patch) const { return param_t(row(patch) + 1); }

    [[nodiscard]] int patch_id(int i, int j) const { return i * count_t() + j; }
    /// The patch that holds (s, t), with i or j taken as -1 below the first break point; -1 after
    /// ReleaseData.
    [[nodiscard]] int patch_id(double s, double t) const;
    /// From a patch's local (s, t) to the surface's (u, v), and back.
    void get_glob_param(int patch, double s, double t, double& u, double& v) const;
    void get_loc_param(int patch, double u, double v, double& s, double& t) const;

    /// `coordinate` is 0, 1 or 2 for x, y or z.
    [[nodiscard]] double coefficient(int patch, int coordinate, int index) const;
    [[nodiscard]] double x_coeff(int patch, int index) const { return coefficient(patch, 0, index); }
    [[nodiscard]] double y_coeff(int patch, int index) const { return coefficient(patch, 1, index); }
    [[nodiscard]] double z_coeff(int patch, int index) const { return coefficient(patch, 2, index); }

    /// To build a grid, set the counts (s before t), then the room (s before t), then the values.
    void set_nseg_s(int count);
    void set_nseg_t(int count);
    void set_nseg(int countS, int countT);
    void set_max_ord_s(int order);
    /// Also makes all the coefficients, as zeros.
    void set_max_ord_t(int order);

    void set_ord_s(int patch, int order) { set_order(S, patch, order); }
    void set_ord_t(int patch, int order) { set_order(T, patch, order); }
    void set_order_s(int patch, int order) { set_ord_s(patch, order); }
    void set_order_t(int patch, int order) { set_ord_t(patch, order); }
    void set_param_s(int i, double value) { set_break_point(S, i, value); }
    void set_param_t(int j, double value) { set_break_point(T, j, value); }
    void set_start_par_s(int patch, double value) { set_param_s(column(patch), value); }
    void set_end_par_s(int patch, double value) { set_param_s(column(patch) + 1, value); }
    void set_start_par_t(int patch, double value) { set_param_t(row(patch), value); }
    void set_end_par_t(int patch, double value) { set_param_t(row(patch) + 1, value); }
    void set_x_coeff(int patch, int index, double value) { set_coefficient(patch, 0, index, value); }
    void set_y_coeff(int patch, int index, double value) { set_coefficient(patch, 1, index, value); }
    void set_z_coeff(int patch, int index, double value) { set_coefficient(patch, 2, index, value); }

private:
    enum Direction { S, T };
    struct Axis {
        int count = 0;
        int room = 0;
        std::vector<int> orders; ///< One to a patch.
        std::vector<double> breaks;
    };
    struct Data {
        std::array<Axis, 2> axes;
        std::vector<double> coefficients;
    };

    void place(iges::Placement& placement) override;
    [[nodiscard]] bool read_grid(const iges_pd_record& in);
    [[nodiscard]] bool read_patch(const iges_pd_record& in, int patch, int first);
    void write_patch(iges::ParameterWriter& out, int patch) const;

    [[nodiscard]] int column(int patch) const { return count_t() > 0 ? patch / count_t() : 0; }
    [[nodiscard]] int row(int patch) const { return count_t() > 0 ? patch % count_t() : 0; }
    [[nodiscard]] std::int64_t position(int patch, int coordinate, int index) const;
    [[nodiscard]] int largest_order(Direction direction) const;
    [[nodiscard]] int order(Direction direction, int patch) const;
    [[nodiscard]] double break_point(Direction direction, int index) const;
    void set_count(Direction direction, int count);
    void set_order(Direction direction, int patch, int order);
    void set_break_point(Direction direction, int index, double value);
    void set_coefficient(int patch, int coordinate, int index, double value);

    iges::SharedData<Data> data_;
};
