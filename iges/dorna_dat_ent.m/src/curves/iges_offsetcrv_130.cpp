#include "entities/iges_offsetcrv_130.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "file/iges_entity_factory.h"
#include "file/iges_pd_record.h"

iges_offsetcrv_130::iges_offsetcrv_130(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_entity(scan, [&](iges_pd_record& in) {
        base_ = iges_read_curve_by_DE(in.getInt(1), scan);
        function_ = iges_read_curve_by_DE(in.getInt(3), scan);
        distance_flag_ = in.getInt(2);
        function_coordinate_ = in.getInt(4);
        taper_type_ = in.getInt(5);
        start_distance_ = in.getReal(6);
        start_distance_at_ = in.getReal(7);
        end_distance_ = in.getReal(8);
        end_distance_at_ = in.getReal(9);
        normal_ = in.getPoint3(10);
        start_ = in.getReal(13);
        end_ = in.getReal(14);
        return base_.IsValid();
    });
}

int iges_offsetcrv_130::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << iges::required(base_) << distance_flag_ << iges::optional(function_) << function_coordinate_
            << taper_type_ << start_distance_ << start_distance_at_ << end_distance_ << end_distance_at_
            << normal_ << start_ << end_;
    });
}

iges_genpoint3 iges_offsetcrv_130::getStartPoint() const
{
    return base_ ? base_->getStartPoint() : iges_genpoint3();
}

iges_genpoint3 iges_offsetcrv_130::getEndPoint() const
{
    return base_ ? base_->getEndPoint() : iges_genpoint3();
}

iges_curveHandle iges_offsetcrv_130::make_copy() const
{
    iges_offsetcrv_130Handle result = fresh_copy();
    result->base_ = iges_copy_curve(base_);
    result->function_ = iges_copy_curve(function_);
    return result;
}

void iges_offsetcrv_130::reverse()
{
    if (base_)
        base_->reverse();
}

void iges_offsetcrv_130::place(iges::Placement& placement)
{
    compose_matrix(placement);
    placement.rescale(base_);
    start_distance_ *= placement.scale();
    end_distance_ *= placement.scale();
}
