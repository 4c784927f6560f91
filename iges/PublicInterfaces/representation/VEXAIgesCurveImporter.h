#pragma once

#include "entities/iges_curve.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/VEXABaseCurve.h"

class VEXAGeometryExporter;

/// Writes a range of one curve of another format as a line 110, an arc 100 or a B-spline 126. Call one
/// import, then take the entity: only a null entity tells of a failure.
///
/// Under the spline options of IGES_OptionDoc every curve becomes a 126.
class VEXAIGES_API VEXAIgesCurveImporter {
public:
    VEXAIgesCurveImporter() = default;
    /// For a toolkit definition.
    explicit VEXAIgesCurveImporter(const Gk_Domain& range) : range_(range) {}
    /// For importCurve. When not `forward`, the point at t of the range is the curve's at -t.
    VEXAIgesCurveImporter(VEXAGeometryExporter* exporter, const VEXAIdentifier& curve, const Gk_Domain& range,
                          bool forward)
        : exporter_(exporter), curve_(curve), range_(range), forward_(forward)
    {}

    /// Puts a further map between the curve's parameter and the range; t -> -t reverses the curve.
    void composeMap(const Gk_LinMap& map) { map_.compose(map); }

    VEXAResult importCurve();
    VEXAResult importBSplineCurve(const VEXABSCurveDef3D& definition);
    /// A range of no length stands for a full turn, here and for the circles of importCurve.
    VEXAResult importEllipseDef(const VEXAEllipseDef3D& ellipse);
    [[nodiscard]] iges_curveHandle getIgesCurve() const { return result_; }

    /// The other format's curve as one of the toolkit's, to evaluate; null when it cannot be had.
    [[nodiscard]] static VEXABaseCurve3DHandle makeToolkitCurve(VEXAGeometryExporter* exporter,
                                                                const VEXAIdentifier& curve);

private:
    VEXAGeometryExporter* exporter_ = nullptr;
    VEXAIdentifier curve_;
    iges_curveHandle result_;
    Gk_Domain range_;
    Gk_LinMap map_;
    bool forward_ = true;
};

/// Writes the NURBS trimming curve of a coedge as a planar 126 over the coedge's range.
class VEXAIGES_API VEXAIgesPCurveImporter {
public:
    /// `uvMap` leads from the face's parameters to the IGES surface's. A trimming curve runs along its
    /// coedge already, so the coedge's sense is not used.
    VEXAIgesPCurveImporter(VEXAGeometryExporter* exporter, const VEXAIdentifier& curve,
                           const Gk_BiLinMap& uvMap, const Gk_Domain& domain, bool /*sense*/)
        : exporter_(exporter), curve_(curve), domain_(domain), uvMap_(uvMap)
    {}

    VEXAResult convert();
    /// Null when nothing was built.
    [[nodiscard]] iges_curveHandle getCurve() const { return result_; }

private:
    VEXAGeometryExporter* exporter_;
    VEXAIdentifier curve_;
    iges_curveHandle result_;
    Gk_Domain domain_;
    Gk_BiLinMap uvMap_;
};
