#pragma once

#include "file/Export.h"
#include "toolkit/document/VEXAAttributeExporter.h"

class IGES_EntityTag;
class VEXAIgesBrepExporter;

/// Answers from the directory entry of the IGES entity behind a body, face, edge, free surface or
/// any other tag. Curves, points and the surfaces of faces have no attributes of their own.
class VEXAIGES_API VEXAIgesAttribExporter final : public VEXAKVRAttributeExporter {
public:
    /// The owner, which may be null, leads from a free surface to its entity.
    explicit VEXAIgesAttribExporter(const VEXAIgesBrepExporter* owner = nullptr) : owner_(owner) {}

    /// A face without a colour shows its surface's. The opacity is always -1.
    VEXAResult GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba) override;
    /// The IGES level.
    VEXAResult GetLayer(const VEXAIdentifier& item, int& layer) override;
    /// The label of a face is that of its surface only.
    VEXAResult GetLabel(const VEXAIdentifier& item, VEXAString& label) override;
    /// Writes -1 when it fails.
    VEXAResult GetThickness(const VEXAIdentifier& item, double& thickness) override;
    VEXAResult GetShow(const VEXAIdentifier& item, bool& visible) override;
    /// "DE:<number>".
    VEXAResult GetStringId(const VEXAIdentifier& item, VEXAString& id) override;
    /// The DE number. For an item without a tag it succeeds and writes nothing.
    VEXAResult GetIntId(const VEXAIdentifier& item, int& id) override;
    /// Curves, surfaces and faces have a font and a weight; for a face those of its surface come
    /// first. The font is written on failure too, as None.
    VEXAResult GetLineStyle(const VEXAIdentifier& item, VEXALineStyle& style) override;
    VEXAResult GetLineWeight(const VEXAIdentifier& item, int& weight) override;
    /// True for a bare B-spline surface 128; writes false and fails for everything else.
    VEXAResult GetSurfaceUnboundedness(const VEXAIdentifier& face, bool& unbounded) override;
    /// Finds the item's tag once for all of the queries.
    [[nodiscard]] VEXAItemAttributes GetAttributes(const VEXAIdentifier& item) override;

private:
    struct TagQueries;

    [[nodiscard]] const IGES_EntityTag* findTag(const VEXAIdentifier& item) const;
    [[nodiscard]] TagQueries queriesOf(const VEXAIdentifier& item) const;

    const VEXAIgesBrepExporter* owner_;
};
