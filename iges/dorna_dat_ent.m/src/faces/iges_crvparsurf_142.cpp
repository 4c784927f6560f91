/*
 * Ties a curve on a surface to its two forms, one in the surface's parameter space and one in
 * model space. Either form is enough for reading and for writing. A placement moves the model
 * curve alone, because parameter values do not change when the surface moves.
 */
#include "entities/iges_crvparsurf_142.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/Placement.h"
#include "entities/iges_compcur_102.h"
#include "file/iges_entity_factory.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

#include <algorithm>

iges_crvparsurf_142::iges_crvparsurf_142(int de, iges_scan& scan, iges_surfaceHandle surface)
    : EntityOf(de, scan), surface_(std::move(surface))
{
    read_entity(scan, [&](iges_pd_record& in) {
        if (in.getInt(0) != kType)
            return false;
        creation_ = in.getInt(1);
        // A surface passed in by the caller takes precedence over the pointer in the record.
        if (!surface_)
            surface_ = iges_read_surface_by_DE(in.getInt(2), scan, true);
        parameter_curve_ = iges_read_curve_by_DE(in.getInt(3), scan);
        // The parameter curve alone will do.
        static_cast<void>(vexa::attempt([&] { model_curve_ = iges_read_curve_by_DE(in.getInt(4), scan); }));
        preference_ = in.getInt(5);
        scan.markRead(de);
        apply();
        return parameter_curve_ || model_curve_;
    });
}

int iges_crvparsurf_142::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        out << creation_ << iges::required(surface_);
        const int parameterCurve = out.write(parameter_curve_.get());
        const int modelCurve = out.write(model_curve_.get());
        // 0 stands for a curve that was not written; one may be 0, but both together fail the
        // record.
        if (parameterCurve == 0 && modelCurve == 0)
            out.fail();
        out << parameterCurve << modelCurve << preference_;
    });
}

void iges_crvparsurf_142::setPreference(int preference)
{
    preference_ = preference;
    setValidity(true);
}

// Rejects a composite model curve of one or two members that are all lines, as these cannot
// enclose an area: two lines at best run out and back. Three lines pass, and so does a pair with
// one arc. Anything other than a composite passes too.
bool iges_crvparsurf_142::isValid() const
{
    const auto composite = vexa::handle_cast<iges_compcur_102>(model_curve_);
    if (!composite || composite->count() < 1 || composite->count() > 2)
        return true;
    return std::any_of(composite->members().begin(), composite->members().end(),
                       [](const auto& member) { return member->entity_id() != iges::EntityType::Line; });
}

void iges_crvparsurf_142::place(iges::Placement& placement)
{
    apply();
    placement.move(model_curve_);
}
