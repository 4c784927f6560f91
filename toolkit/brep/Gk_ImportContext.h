#pragma once

#include "toolkit/base/VEXAMorph.h"
#include "toolkit/document/VEXADocument.h"

/// The two documents of an import, which it does not own. Either may be null.
class Gk_ImportContext {
public:
    Gk_ImportContext(VEXADocument* target, VEXADocument* source)
        : target_(target), source_(source),
          morph_(VEXAMorph3D::scaling(vexa::unitScale(unitOf(source), unitOf(target))))
    {}

    [[nodiscard]] VEXADocument* targetDocument() const { return target_; }
    [[nodiscard]] VEXADocument* sourceDocument() const { return source_; }
    [[nodiscard]] VEXAUnit sourceUnit() const { return unitOf(source_); }
    /// Scales the source's lengths into the target's unit; the identity when a unit is unknown.
    [[nodiscard]] const VEXAMorph3D& unitMorph() const { return morph_; }

private:
    static VEXAUnit unitOf(const VEXADocument* document)
    {
        VEXAUnit unit = VEXAUnit::Unknown;
        return document && document->GetUnit(unit).IsSuccess() ? unit : VEXAUnit::Unknown;
    }

    VEXADocument* target_;
    VEXADocument* source_;
    VEXAMorph3D morph_;
};
