#pragma once

#include "BRepSource.h"
#include "topology/IGES_BodyTag.h"

/// Writes the free vertices of one body as points 116.
class VEXAIgesAcornCreator {
public:
    explicit VEXAIgesAcornCreator(const iges::BRepSource& source) : source_(source) {}

    /// Call it once. Fails, and writes nothing, when free points are switched off.
    VEXAResult createAcornBody(const VEXAIdentifier& body);
    [[nodiscard]] const IGES_BodyTagHandle& getBody() const { return body_; }

private:
    /// False when the source gives no point for the vertex.
    [[nodiscard]] bool addPoint(const VEXAIdentifier& vertex);

    const iges::BRepSource& source_;
    IGES_BodyTagHandle body_ = vexa::make<IGES_BodyTag>();
};
