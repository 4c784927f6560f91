#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXAString.h"
#include "toolkit/document/VEXAIdentifier.h"

#include <array>
#include <optional>
#include <span>

enum class VEXA_Attribute_Line_Font {
    None = 0,
    Solid = 1,
    Dashed = 2,
    Dotted = 3,
    Centreline = 14,
    Phantom = 15,
};

/// How a line is drawn. Caps and joins are a format's own numbers, 0 when it has none.
struct VEXALineStyle {
    VEXA_Attribute_Line_Font font = VEXA_Attribute_Line_Font::None;
    int startCap = 0;
    int endCap = 0;
    int dashStartCap = 0;
    int dashEndCap = 0;
    int join = 0;
};

/// The answers of GetColor, GetLayer, GetLineWeight, GetLineStyle, GetLabel, GetIntId and GetShow for
/// one item. A query that fails leaves its member as it is here.
struct VEXAItemAttributes {
    std::optional<std::array<double, 3>> color; ///< Red, green and blue, in [0, 1].
    std::optional<int> layer;
    std::optional<int> lineWeight;
    std::optional<VEXA_Attribute_Line_Font> lineFont;
    VEXAString label;
    int intId = 0;
    bool visible = true;
};

/// The presentation attributes of the items that an exporter hands out. It belongs to that exporter.
///
/// A query for an attribute that the item does not have answers VEXAResult::NotAvailable and writes
/// nothing; that is also the default of every query. An identifier may come without a type.
class VEXA_TOOLKIT_API VEXAAttributeExporter {
public:
    virtual ~VEXAAttributeExporter() = default;

    /// True for the toolkit's own family of exporters, which alone know GetSurfaceUnboundedness.
    [[nodiscard]] virtual bool IsMorvaneExporter() const { return false; }

    /// Red, green and blue in [0, 1], then the opacity, which is -1 when the format has none.
    virtual VEXAResult GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba);
    virtual VEXAResult GetLayer(const VEXAIdentifier& item, int& layer);
    virtual VEXAResult GetLabel(const VEXAIdentifier& item, VEXAString& label);
    /// The line weight as a real.
    virtual VEXAResult GetThickness(const VEXAIdentifier& item, double& thickness);
    virtual VEXAResult GetPick(const VEXAIdentifier& item, bool& pickable);
    virtual VEXAResult GetShow(const VEXAIdentifier& item, bool& visible);
    /// What the format calls the item, as a text and as a number.
    virtual VEXAResult GetStringId(const VEXAIdentifier& item, VEXAString& id);
    virtual VEXAResult GetIntId(const VEXAIdentifier& item, int& id);
    /// Writes only those members of `style` that the format knows.
    virtual VEXAResult GetLineStyle(const VEXAIdentifier& item, VEXALineStyle& style);
    virtual VEXAResult GetLineWeight(const VEXAIdentifier& item, int& weight);
    virtual VEXAResult GetFillPattern(const VEXAIdentifier& item, int& pattern);
    virtual VEXAResult GetPenPattern(const VEXAIdentifier& item, int& pattern);
    virtual VEXAResult GetOverlapControl(const VEXAIdentifier& item, int& control);
    /// True for a face that is the whole of its surface and needs no boundary.
    virtual VEXAResult GetSurfaceUnboundedness(const VEXAIdentifier& face, bool& unbounded);

    /// All of the queries that VEXAItemAttributes names, at once; an exporter may answer them
    /// faster together than one by one, but never differently.
    [[nodiscard]] virtual VEXAItemAttributes GetAttributes(const VEXAIdentifier& item);

protected:
    /// Asks `queries` what GetAttributes answers. It has the queries of this class without their
    /// item: GetColor(rgba), GetLayer(layer) and so on.
    template <class Queries>
    [[nodiscard]] static VEXAItemAttributes gatherAttributes(Queries&& queries)
    {
        VEXAItemAttributes attributes;
        if (std::array<double, 4> rgba{}; queries.GetColor(rgba).IsSuccess())
            attributes.color = {rgba[0], rgba[1], rgba[2]};
        if (int layer = 0; queries.GetLayer(layer).IsSuccess())
            attributes.layer = layer;
        if (int weight = 0; queries.GetLineWeight(weight).IsSuccess())
            attributes.lineWeight = weight;
        if (VEXALineStyle style; queries.GetLineStyle(style).IsSuccess())
            attributes.lineFont = style.font;
        (void)queries.GetLabel(attributes.label);
        (void)queries.GetIntId(attributes.intId);
        (void)queries.GetShow(attributes.visible);
        return attributes;
    }
};

/// The base of the attribute exporters of the toolkit's own translators.
class VEXA_TOOLKIT_API VEXAKVRAttributeExporter : public VEXAAttributeExporter {
public:
    [[nodiscard]] bool IsMorvaneExporter() const override { return true; }
};
