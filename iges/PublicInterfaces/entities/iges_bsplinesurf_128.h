#pragma once

#include "entities/SharedData.h"
#include "entities/iges_genpoint.h"
#include "entities/iges_surface.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <memory>
#include <span>

namespace iges {
struct ConvertedNet;
}

class iges_bsplinesurf_128;
using iges_bsplinesurf_128Handle = VEXAHandle<iges_bsplinesurf_128>;

/// The definition of a B-spline surface. The flags are the file's PROP1 to PROP5.
///
/// The point and weight of u index i and v index j stand at i * countV + j, which is the transpose of
/// their order in a file.
struct iges_bsplinesurf_128_data {
    int countU = 0; ///< Control points along u: the file's K1 + 1.
    int countV = 0;
    int degreeU = 0;
    int degreeV = 0;
    int closedU = 0;
    int closedV = 0;
    int polynomial = 0; ///< 0 for a rational surface.
    int periodicU = 0;
    int periodicV = 0;
    std::vector<double> knotsU;
    std::vector<double> knotsV;
    std::vector<double> weights;
    std::vector<VEXAPoint3D> points; ///< Not multiplied by their weights.
};

/// A rational B-spline surface over the range [U0, U1] x [V0, V1] of its knots.
///
/// After ReleaseData the counts and flags below are -1, the parameters 0, and the arrays empty or null.
class VEXAIGES_API iges_bsplinesurf_128 final
    : public iges::EntityOf<iges_bsplinesurf_128, iges_surface, iges::EntityType::BSplineSurface> {
public:
    /// Empty and invalid.
    iges_bsplinesurf_128() = default;
    /// Where the surface is not periodic, puts the range in order and inside the knots. The knots
    /// themselves may fall.
    iges_bsplinesurf_128(int de, iges_scan& scan);
    /// These check nothing, and leave the range at 0.
    explicit iges_bsplinesurf_128(iges_bsplinesurf_128_data data, iges_xform_124Handle matrix = {});
    iges_bsplinesurf_128(int countU, int countV, int degreeU, int degreeV, int closedU, int closedV,
                         int polynomial, int periodicU, int periodicV, VEXADynamicArray<double> knotsU,
                         VEXADynamicArray<double> knotsV, VEXADynamicArray<double> weights,
                         const VEXADynamicArray<iges_genpoint3Handle>& points, iges_xform_124Handle matrix);

    /// -1 after ReleaseData.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// These views last until the surface changes or releases its data.
    [[nodiscard]] std::span<const double> knotsU() const { return data_->knotsU; }
    [[nodiscard]] std::span<const double> knotsV() const { return data_->knotsV; }
    [[nodiscard]] std::span<const double> weights() const { return data_->weights; }
    [[nodiscard]] std::span<const VEXAPoint3D> controlPoints() const { return data_->points; }

    /// The numbers of control points, which are the file's K1 + 1 and K2 + 1.
    [[nodiscard]] int getIndexU() const { return data_.ifHeld(data_->countU); }
    [[nodiscard]] int getIndexV() const { return data_.ifHeld(data_->countV); }
    [[nodiscard]] int getDegreeU() const { return data_.ifHeld(data_->degreeU); }
    [[nodiscard]] int getDegreeV() const { return data_.ifHeld(data_->degreeV); }
    [[nodiscard]] int isClosedU() const { return data_.ifHeld(data_->closedU); }
    [[nodiscard]] int isClosedV() const { return data_.ifHeld(data_->closedV); }
    /// PROP3, against its name: 0 for a rational surface, 1 for a polynomial one.
    [[nodiscard]] int isRational() const { return data_.ifHeld(data_->polynomial); }
    [[nodiscard]] int isPeriodicU() const { return data_.ifHeld(data_->periodicU); }
    [[nodiscard]] int isPeriodicV() const { return data_.ifHeld(data_->periodicV); }
    [[nodiscard]] int getNoUKnots() const { return data_.ifHeld(knotsU().size()); }
    [[nodiscard]] int getNoVKnots() const { return data_.ifHeld(knotsV().size()); }

    /// Copies that belong to the caller.
    [[nodiscard]] std::unique_ptr<double[]> getKnotsU() const;
    [[nodiscard]] std::unique_ptr<double[]> getKnotsV() const;
    [[nodiscard]] std::unique_ptr<double[]> getWeights() const;
    [[nodiscard]] VEXADynamicArray<iges_genpoint3> getCtrlPoint() const;
    [[nodiscard]] VEXADynamicArray<double> getUknotVec() const { return data_->knotsU; }
    [[nodiscard]] VEXADynamicArray<double> getVknotVec() const { return data_->knotsV; }
    [[nodiscard]] VEXADynamicArray<double> getWeightVec() const { return data_->weights; }
    [[nodiscard]] VEXADynamicArray<iges_genpoint3Handle> getControlPtVec() const;

    [[nodiscard]] double getStartParamU() const { return data_ ? u_.start : 0; }
    [[nodiscard]] double getEndParamU() const { return data_ ? u_.end : 0; }
    [[nodiscard]] double getStartParamV() const { return data_ ? v_.start : 0; }
    [[nodiscard]] double getEndParamV() const { return data_ ? v_.end : 0; }
    void setStartParamU(double parameter) { u_.start = parameter; }
    void setEndParamU(double parameter) { u_.end = parameter; }
    void setStartParamV(double parameter) { v_.start = parameter; }
    void setEndParamV(double parameter) { v_.end = parameter; }
    /// Writes nothing after ReleaseData.
    void getBounds(double* uMin, double* uMax, double* vMin, double* vMax) const override;

    [[nodiscard]] iges_entityHandle copy() const override { return fresh_copy(); }
    void ReleaseData() override;

private:
    friend struct iges::ConvertedNet;

    struct Range {
        double start = 0;
        double end = 0;

        void repair(std::span<const double> knots, bool periodic);
    };

    void place(iges::Placement& placement) override;
    [[nodiscard]] bool read_net(const iges_pd_record& in, iges_bsplinesurf_128_data data);

    iges::SharedData<iges_bsplinesurf_128_data> data_;
    /// What the surface tags have made of the data, for the next tag to share.
    mutable std::shared_ptr<const iges::ConvertedNet> converted_;
    Range u_;
    Range v_;
};
