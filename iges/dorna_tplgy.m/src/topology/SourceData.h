#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"

#include <vector>

class iges_boundary_141;

namespace iges {

/// The bulky data that only one face's entity leads to, and that are spare once the face's tags hold
/// the geometry. Whatever has a second holder on the way down stays, as another face, body or thread
/// may still read it; so survey the entity before any tag, or any other handle, is made on it.
class SourceData {
public:
    explicit SourceData(const iges_entityHandle& face);

    void release() const;

private:
    void addSurface(const iges_surfaceHandle& surface, unsigned holders);
    void addCurvesOf(const iges_boundary_141& boundary);
    void addCurve(const iges_curveHandle& curve, unsigned holders);

    iges_surface* surface_ = nullptr;
    std::vector<iges_curve*> curves_;
};

} // namespace iges
