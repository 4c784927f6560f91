#pragma once

#include "VEXAIgesTrimFaceCreator.h"
#include "topology/IGES_BodyTag.h"

namespace iges {
class Stage;
}

/// Writes the faces of one body as separate entities. A face that fails is reported and left out.
class VEXAIgesSheetCreator {
public:
    explicit VEXAIgesSheetCreator(const iges::BRepSource& source);

    /// Call one of these, once: for the faces of the body's sheet shells, or for those of its lumps.
    /// True when at least one face was written.
    bool createSheetBody(const VEXAIdentifier& body);
    bool createSolidFaces(const VEXAIdentifier& body);

    [[nodiscard]] const IGES_BodyTagHandle& getBody() const { return body_; }

private:
    void addFace(const VEXAIdentifier& face, const iges::Stage& stage, int number);

    const iges::BRepSource& source_;
    iges::TrimSettings settings_ = iges::TrimSettings::read();
    bool writesBoundedPlanes_;
    IGES_BodyTagHandle body_ = vexa::make<IGES_BodyTag>();
};
