/*
 * Checks which colour, layer, label, line font, weight and visibility the attribute exporter
 * reports for bodies, faces, edges and bare geometry. Each test adds entities with chosen
 * directory entries, reads the file, finds the item by the DE number that adding it returned, and
 * queries it. Many answers for a face depend on two entries, its own and its surface's, and the
 * precedence differs by attribute. The last two tests hold GetAttributes, which answers everything
 * at once, to the same results as the single queries, also after an entity has changed.
 */
#include "representation/Exporters.h"

#include "document/IGES_OptionDoc.h"
#include "entities/iges_color_314.h"
#include "entities/iges_entity_attribs.h"
#include "file/IGES_Def.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "toolkit/base/ScopeExit.h"
#include "topology/IGES_EdgeTag.h"

#include <functional>

using testing::ElementsAre;

namespace {

using Color = std::array<double, 4>;
using Font = VEXA_Attribute_Line_Font;
// No real colour has components of 9, so finding them again means that GetColor wrote nothing.
constexpr Color kNoColor{9, 9, 9, 9};

class AttribExporter : public ExporterTest {
protected:
    // Adds a trimmed surface 144 over a square and returns the DE of the 144. The square is forced
    // to be dependent, since otherwise it would also be read as a free surface.
    int addFace(Entry own, Entry ofSurface)
    {
        ofSurface.status = kDependent;
        return file.add(record(144, addSquareFrom(file, 0, 0, 0, ofSurface), 0, 0, 0), own);
    }
    Color colorOf(const VEXAIdentifier& item)
    {
        Color color = kNoColor;
        const VEXAResult result = attributes->GetColor(item, color);
        // Ties the code to the output: NotAvailable must leave the colour alone, and Success must
        // replace it.
        EXPECT_EQ(result.code(), color == kNoColor ? VEXAResult::NotAvailable : VEXAResult::Success);
        return color;
    }
    /// What a query gives, or nothing when it fails.
    template <class Value>
    std::optional<Value> valueOf(VEXAResult (VEXAAttributeExporter::*query)(const VEXAIdentifier&, Value&),
                                 const VEXAIdentifier& item)
    {
        Value value{};
        return (attributes->*query)(item, value).IsSuccess() ? std::optional(value) : std::nullopt;
    }

    /// The first edge of a solid's first face.
    VEXAIdentifier solidEdgeOf(int de)
    {
        // Goes down one level per step, from body to coedge, and takes the first coedge found. If
        // there is none, `at` throws instead of reading past the end.
        const VEXAIdentifier coedge =
            below(bodyOf(de), {step::lumpsOfBody, step::subLumpsOfLump, step::shellsOfSubLump,
                               step::facesOfShell, step::loopsOfFace, step::coedgesOfLoop})
                .at(0);
        return ask(&VEXABRepExporter::GetEdgeFromCoedge, coedge);
    }
    /// GetAttributes against the queries one by one, which the base class asks.
    void expectAnswersOfTheQueries(const VEXAIdentifier& item)
    {
        const VEXAItemAttributes atOnce = attributes->GetAttributes(item);
        // Naming the base class switches off virtual dispatch, so its version runs on the same
        // object.
        const VEXAItemAttributes oneByOne = attributes->VEXAAttributeExporter::GetAttributes(item);
        EXPECT_EQ(atOnce.color, oneByOne.color);
        EXPECT_EQ(atOnce.layer, oneByOne.layer);
        EXPECT_EQ(atOnce.lineWeight, oneByOne.lineWeight);
        EXPECT_EQ(atOnce.lineFont, oneByOne.lineFont);
        EXPECT_EQ(atOnce.label, oneByOne.label);
        EXPECT_EQ(atOnce.intId, oneByOne.intId);
        EXPECT_EQ(atOnce.visible, oneByOne.visible);
    }

    IgesFile file;
};

using Ask = VEXAAttributeExporter;

TEST_F(AttribExporter, AFaceShowsItsSurfacesColourWhenItHasNoneOrTheSenderSaysSo)
{
    // A negative colour number in a directory entry points to a colour definition by its DE. The
    // percentages 50, 25 and 100 become the 0.5, 0.25 and 1 of `violet`.
    const int mixed = -file.add("314,50,25,100;");
    constexpr Color red{1, 0, 0, -1}, green{0, 1, 0, -1}, violet{0.5, 0.25, 1, -1};
    const struct {
        int de;
        Color usually;
        Color fromVandrixKora;
    } cases[] = {
        {addFace({}, {}), kNoColor, kNoColor},           {addFace({}, {.color = 2}), red, red},
        {addFace({}, {.color = mixed}), violet, violet}, {addFace({.color = 3}, {.color = 2}), green, red},
        {addFace({.color = mixed}, {}), violet, violet},
    };
    read(file);
    for (const auto& [de, usually, fromVandrixKora] : cases) {
        const VEXAIdentifier face = sheetFaceOf(de);
        EXPECT_EQ(colorOf(face), usually) << "DE " << de;
        // The sender is changed only after the file was read, and is put back at the end of each
        // pass. The rule is therefore applied when the colour is asked for. Only the face with
        // both colours tells the two rules apart: green by its own entry, red by its surface's.
        const vexa::ScopedValue sender(IGES_Def::sending_system_id, IGES_Def::VandrixKora);
        EXPECT_EQ(colorOf(face), fromVandrixKora) << "DE " << de;
    }
}

TEST_F(AttribExporter, AFaceTakesItsLabelAndFirstItsLineAttributesFromItsSurface)
{
    // Both faces have this same entry, so any difference between them comes from the surface.
    const Entry own{.label = "OWNLABEL", .level = 7, .font = 2, .weight = 1};
    const int plain = addFace(own, {});
    const int rich = addFace(own, {.label = "SURFACE1", .level = 8, .font = 5, .weight = 3});
    read(file);

    EXPECT_EQ(valueOf(&Ask::GetLabel, bodyOf(plain)), "OWNLABEL");
    // The label does not fall back: with an unlabelled surface the face has none, although its
    // body shows OWNLABEL.
    EXPECT_EQ(valueOf(&Ask::GetLabel, sheetFaceOf(plain)), std::nullopt);
    EXPECT_EQ(valueOf(&Ask::GetLabel, sheetFaceOf(rich)), "SURFACE1");
    // The layer goes the other way from the label: the face's own 7 wins over the surface's 8.
    EXPECT_EQ(valueOf(&Ask::GetLayer, sheetFaceOf(rich)), 7);
    // Weight does fall back: this surface has none, so the face's own 1 counts. For the other face
    // the surface's 3 wins, while its body keeps 1.
    EXPECT_EQ(valueOf(&Ask::GetThickness, sheetFaceOf(plain)), 1.0);
    EXPECT_EQ(valueOf(&Ask::GetLineWeight, sheetFaceOf(rich)), 3);
    EXPECT_EQ(valueOf(&Ask::GetLineWeight, bodyOf(rich)), 1);
    EXPECT_EQ(valueOf(&Ask::GetLineStyle, sheetFaceOf(rich)).value().font, Font::Dotted);
    EXPECT_EQ(valueOf(&Ask::GetSurfaceUnboundedness, sheetFaceOf(rich)), std::nullopt);
}

TEST_F(AttribExporter, CurvesHaveLineFontsAndSolidsNone)
{
    // Indexed by the line font number of the entry. Both 0, for no font, and 6, one past the last
    // pattern, give None.
    const Font fonts[] = {Font::None,       Font::Solid,  Font::Dashed, Font::Phantom,
                          Font::Centreline, Font::Dotted, Font::None};
    std::vector<int> lines;
    for (int pattern = 0; pattern < std::ssize(fonts); ++pattern)
        lines.push_back(addLineFrom(file, 0, 0, 0, {.font = pattern}));
    const int solid = addTetrahedronFrom(file, {}, {.status = kBlanked, .font = 2, .weight = 2});
    converter->AddUserOption("TranslateHiddenEntities", true);
    read(file);

    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(valueOf(&Ask::GetLineStyle, wireEdgeOf(lines[i])).value().font, fonts[i])
            << "pattern " << i;
    // Starts at 0 so that the -1 below is seen to be written by the call, even though it answers
    // NotAvailable.
    double thickness = 0;
    EXPECT_EQ(attributes->GetThickness(bodyOf(solid), thickness).code(), VEXAResult::NotAvailable);
    EXPECT_EQ(thickness, -1);
    EXPECT_FALSE(valueOf(&Ask::GetLineStyle, bodyOf(solid)));
    EXPECT_EQ(valueOf(&Ask::GetShow, bodyOf(solid)), false);
    EXPECT_EQ(valueOf(&Ask::GetShow, bodyOf(lines[0])), true);
    // An entity takes two lines of the directory, so the first three have the DE numbers 1, 3 and
    // 5.
    EXPECT_EQ(valueOf(&Ask::GetStringId, bodyOf(lines[2])), "DE:5");
}

TEST_F(AttribExporter, OfAllGeometryOnlyAFreeSurfaceHasAttributes)
{
    addSquareFrom(file, 0, 0, 0, {.color = 4});
    const int line = addLineFrom(file, 0, 0, 0, {.color = 2, .level = 3});
    const int sheet = addFace({.color = 2}, {.color = 2});
    IGES_OptionDoc::setReadProcessor("KORA");
    read(file);

    const VEXAIdentifier edge = wireEdgeOf(line);
    // The curve under a wire edge, the surface under a face and the point under a vertex. Their
    // entities do have colours in the file, but those are reported on the edge and the face alone.
    for (const VEXAIdentifier& item :
         {ask(&VEXABRepExporter::GetCurveFromEdge, edge),
          ask(&VEXABRepExporter::GetSurfaceFromFace, sheetFaceOf(sheet)),
          ask(&VEXABRepExporter::GetPointFromVertex, ask(&VEXABRepExporter::GetEndVertexFromEdge, edge))}) {
        EXPECT_EQ(colorOf(item), kNoColor);
        EXPECT_FALSE(valueOf(&Ask::GetStringId, item));
        // GetIntId succeeds for such an item but leaves its argument alone, which only a marker
        // value can show.
        int untouched = 77;
        succeed(attributes->GetIntId(item, untouched));
        EXPECT_EQ(untouched, 77);
    }
    // An identifier made from the bare native pointer, with its other two parts null, is enough to
    // find the edge's layer.
    EXPECT_EQ(valueOf(&Ask::GetLayer, VEXAIdentifier(edge.GetNativePointer(), nullptr, nullptr)), 3);

    VEXAIdentifier free;
    succeed(brep->GetFreeSurfaceAt(0, free));
    // From here on the queries go to the exporter that the geometry exporter hands out.
    succeed(geometry->GetAttributeExporter(attributes));
    EXPECT_THAT(colorOf(free), ElementsAre(0, 0, 1, -1));
    EXPECT_EQ(valueOf(&Ask::GetSurfaceUnboundedness, free), true);
    // The square under the 144 is dependent, so there is just one free surface. The failed call
    // must also clear `free`, which was valid until now.
    EXPECT_EQ(brep->GetFreeSurfaceAt(1, free).code(), VEXAResult::Failure);
    EXPECT_FALSE(free.IsValid());
}

TEST_F(AttribExporter, AllAttributesAtOnceAreTheAnswersOfTheQueriesOneByOne)
{
    const int mixed = -file.add("314,50,25,100;");
    const int rich = addFace({.color = mixed, .label = "OWNLABEL", .level = 7, .font = 2, .weight = 1},
                             {.color = 2, .label = "SURFACE1", .level = 8, .font = 5, .weight = 3});
    const int plain = addFace({.weight = 4}, {});
    const int line = addLineFrom(file, 0, 0, 0, {.color = 2, .label = "LINE", .level = 3, .font = 4});
    const int plainLine = addLineFrom(file, 0, 0, 0);
    const int solid = addTetrahedronFrom(file, {}, {.status = kBlanked, .font = 2, .weight = 2});
    converter->AddUserOption("TranslateHiddenEntities", true);
    read(file);

    const VEXAIdentifier edge = wireEdgeOf(line);
    const VEXAIdentifier solidFace = below(bodyOf(solid), {step::lumpsOfBody, step::subLumpsOfLump,
                                                           step::shellsOfSubLump, step::facesOfShell})
                                         .at(0);
    // The mix covers items with full, few and no attributes, and ends with an empty identifier,
    // for which both ways must agree too.
    for (const VEXAIdentifier& item :
         {bodyOf(rich), sheetFaceOf(rich), sheetFaceOf(plain), bodyOf(line), edge, wireEdgeOf(plainLine),
          bodyOf(solid), solidFace, solidEdgeOf(solid), ask(&VEXABRepExporter::GetCurveFromEdge, edge),
          VEXAIdentifier()}) {
        SCOPED_TRACE(item.GetType() ? item.GetType() : "no type");
        // Reading attributes raises the line weight gradations of a file written later.
        iges::writeHeader().SetLineWeight(0);
        (void)attributes->GetAttributes(item);
        // The side effect is compared as well as the answers. The header is set to 0 before each
        // way of asking, as a value left by the first would hide a second that raises nothing.
        const int gradationsAtOnce = iges::writeHeader().GetLineWeight();
        iges::writeHeader().SetLineWeight(0);
        (void)attributes->VEXAAttributeExporter::GetAttributes(item);
        EXPECT_EQ(gradationsAtOnce, iges::writeHeader().GetLineWeight());
        expectAnswersOfTheQueries(item);
    }
    // The heavier of the weights of a face and of its surface.
    for (const auto& [de, gradations] : {std::pair(rich, 3), std::pair(plain, 4)}) {
        iges::writeHeader().SetLineWeight(0);
        const VEXAItemAttributes face = attributes->GetAttributes(sheetFaceOf(de));
        EXPECT_EQ(iges::writeHeader().GetLineWeight(), gradations) << "DE " << de;
        if (de == rich) {
            // Label, weight and font come from the surface, the layer from the face itself.
            EXPECT_EQ(std::tuple(face.label, face.layer, face.lineWeight, face.lineFont),
                      std::tuple("SURFACE1", 7, 3, Font::Dotted));
        }
    }
}

TEST_F(AttribExporter, AnEdgeShowsWhatItsCurveShowsWhenAskedNotWhenItWasBuilt)
{
    const int line = addLineFrom(file, 0, 0, 0);
    const int solid = addTetrahedronFrom(file, {});
    // Gathers the fields into a tuple, so that two sets of attributes can be compared in one step.
    const auto shown = [](const VEXAItemAttributes& found) {
        return std::tuple(found.color, found.layer, found.lineWeight, found.lineFont, found.label,
                          found.intId, found.visible);
    };
    // Each change gets the edge's tag and its curve entity, and alters one of them behind the
    // exporter's back.
    const struct {
        const char* change;
        std::function<void(IGES_EntityTag&, iges_entity&)> make;
    } changes[] = {
        {"colour", [](auto&, auto& curve) { curve.set_color(3); }},
        {"colour definition",
         [](auto&, auto& curve) {
             const double violet[] = {50, 25, 100};
             curve.setColorEnt(vexa::make<iges_color_314>(violet));
         }},
        {"level", [](auto&, auto& curve) { curve.set_level(4); }},
        {"label", [](auto&, auto& curve) { curve.set_label("EDGE"); }},
        {"blanking", [](auto&, auto& curve) { curve.set_blank_status(1); }},
        {"line font", [](auto&, auto& curve) { curve.set_line_font(2); }},
        {"line weight", [](auto&, auto& curve) { curve.set_line_weight(3); }},
        {"DE number", [](auto&, auto& curve) { curve.set_DE(41); }},
        {"the attributes of another entity",
         [](auto&, auto& curve) {
             const iges_entityHandle other = curve.clone();
             other->set_level(5);
             // The cast assigns only the iges_ent_info part, so the curve takes over the other's
             // attributes and keeps its geometry.
             static_cast<iges_ent_info&>(curve) = *other;
         }},
        {"attributes through the tag",
         [](auto& tag, auto&) {
             iges_entity_attribs record;
             record.setColor(iges_entity_attribs::Red);
             tag.setAttribs(record);
         }},
    };
    // A change to any entity that an edge has noted spoils every note taken before, so each edge is built
    // after the last change.
    const std::function<VEXAIdentifier()> edges[] = {[&] { return wireEdgeOf(line); },
                                                     [&] { return solidEdgeOf(solid); }};
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        for (const auto& edgeOfFile : edges) {
            read(file);
            const VEXAIdentifier edge = edgeOfFile();
            auto* tag = tagOf<IGES_EdgeTag>(edge);
            ASSERT_TRUE(tag);
            // The edge must start with a valid note of its entity, or the check after the change
            // would prove nothing.
            ASSERT_TRUE(tag->plainEntityDE());
            const VEXAItemAttributes before = attributes->GetAttributes(edge);
            make(*tag, *tag->getIGESEntity());
            // The change must have spoilt the note. If it still held, GetAttributes could go on
            // giving what was noted when the edge was built.
            EXPECT_FALSE(tag->plainEntityDE());
            expectAnswersOfTheQueries(edge);
            // Agreement with the single queries is not enough, since both could be stale; the
            // answer must also differ from the one before the change.
            EXPECT_NE(shown(attributes->GetAttributes(edge)), shown(before));
        }
    }
}

} // namespace
