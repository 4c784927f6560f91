// What survives the way from a file into the host's model and into a new file.

#include "support/RoundTrip.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Measure.h"
#include "support/Records.h"
#include "support/Shapes.h"
#include "support/WrittenShapes.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

const Settings kInCentimetres{"WriteUnit=CM", "TranslateLayersAndFilters=true"};
/// Under any other read processor a group only gives its members.
const std::string kKeepsGroups = "KORA";

// Tests fill `file`, read it into a model and hand that to again(), which leaves the written file
// in `text` for a closer look.
class RoundTrip : public LibraryTest {
protected:
    // Inches come in and centimetres go out, so a length left in its old unit shows in the
    // measures.
    RoundTrip() { file.setUnit(1, "IN"); }
    // Runs after the test's body, so it covers what was reported lost in its reading and its
    // writing alike.
    ~RoundTrip() override { EXPECT_THAT(reports.lostDEs, IsEmpty()); }

    /// Writes the model in centimetres and reads it back; its measures must stay.
    Model again(const Model& model, const Settings& settings = kInCentimetres)
    {
        text = writtenText(model, settings);
        EXPECT_THAT(WrittenShapes(text).faults(1e-6), IsEmpty());
        Model back = modelIn(text, kKeepsGroups);
        // Measures are in millimetres whatever the model's unit: a tetrahedron with legs of one
        // inch gives 25.4^3 / 6. So a model in inches can be compared with the one read back in
        // centimetres.
        const Measures before = measure(model);
        const Measures after = measure(back);
        EXPECT_EQ(back.unit, VEXAUnit::Centimeter);
        EXPECT_EQ(after.solids, before.solids);
        EXPECT_EQ(after.points, before.points);
        // The tolerance is relative: without solids it is 0, and the two volumes must be equal.
        // The absolute value keeps it from turning negative.
        EXPECT_NEAR(after.volume, before.volume, 1e-9 * std::abs(before.volume));
        EXPECT_NEAR(after.area, before.area, 1e-9 * before.area);
        EXPECT_NEAR(after.wireLength, before.wireLength, 1e-9 * before.wireLength);
        EXPECT_THAT(after.centre, IsNear(before.centre, 1e-7));
        return back;
    }

    IgesFile file;
    std::string text;
};

TEST_F(RoundTrip, EveryKindOfBodyKeepsItsColourLabelLevelAndLineStyle)
{
    // Percentages of red, green and blue, read as 1, 0.5 and 0.25. An entry refers to such a
    // definition by its negated number, while a positive colour is one of the standard's own, such
    // as 2 for red.
    const int orange = file.add("314,100.,50.,25.;");
    const Entry entry{.color = -orange, .label = "KEPT", .level = 7, .font = 2};
    Entry red = entry;
    red.color = 2;
    addTetrahedronFrom(file, {}, entry);
    addFaceFrom(file, 2, 0, 0, entry);
    addSquareFrom(file, 3, 0, 0, entry);
    addLineFrom(file, 4, 0, 0, entry);
    file.add("116,5.,0.,0.,0;", red);

    // The second round leaves out the option for layers, and level 7 must survive all the same.
    for (const Settings& settings : {kInCentimetres, Settings{"WriteUnit=CM"}}) {
        const Model model = again(modelIn(file), settings);
        std::vector<std::pair<int, Attributes>> found;
        for (const Body& body : model.bodies)
            found.emplace_back(body.sourceId, *body.attributes);
        for (const Face& surface : model.freeSurfaces)
            found.emplace_back(surface.sourceId, *surface.attributes);
        ASSERT_THAT(found, SizeIs(5));
        // Counting the reds shows that the point alone has its colour; without the count, five red
        // entities would pass.
        int reds = 0;
        for (const auto& [sourceId, attributes] : found) {
            SCOPED_TRACE(sourceId);
            const bool isRed = attributes.color == std::array{1.0, 0.0, 0.0};
            reds += isRed;
            if (!isRed) {
                EXPECT_THAT(attributes.color, Optional(ElementsAre(1, 0.5, 0.25)));
            }
            // The label is set to the right in eight columns, hence the four blanks.
            EXPECT_EQ(attributes.label, "    KEPT");
            EXPECT_EQ(attributes.level, 7);
        }
        EXPECT_EQ(reds, 1);
        EXPECT_EQ(WrittenFile(text).ofType(110).back().font, 2);
    }
}

TEST_F(RoundTrip, TheFacesOfASolidKeepTheirOwnColour)
{
    addTetrahedronFrom(file, {}, {}, {.color = 3, .status = kDependent});
    const Model model = again(modelIn(file));
    for (const Face& face : model.bodies.at(0).lumps.at(0).shells.at(0).faces)
        EXPECT_THAT(face.attributes->color, Optional(ElementsAre(0, 1, 0)));
}

TEST_F(RoundTrip, NestedGroupsKeepTheirMembersAndViewsTheirPlace)
{
    const Entry member{.status = kLogicallyDependent};
    // The inner group is added first, because the outer one needs its number.
    const int inner =
        addGroup(file, {addLineFrom(file, 1, 0, 0, member), addFaceFrom(file, 2, 0, 0, member)}, member);
    addGroup(file, {addTetrahedronFrom(file, {}, member), inner});
    addLineFrom(file, 9, 0, 0);
    file.add("410,1,1.,0,0,0,0,0,0;", {.matrix = file.addQuarterTurnAboutZ(1, 2, 3), .label = "TOP"});

    const Model model = again(modelIn(file, kKeepsGroups));
    EXPECT_THAT(model.bodies, SizeIs(4));
    ASSERT_THAT(model.groups, SizeIs(2));
    EXPECT_THAT(model.groups[0].bodies, SizeIs(2));
    EXPECT_THAT(model.groups[1].groups, ElementsAre(0));
    // Groups refer to bodies by their index in the model. The outer group's body must be the
    // tetrahedron, which is told from the lines and the face by its lump.
    EXPECT_THAT(model.bodies.at(model.groups[1].bodies.at(0)).lumps, SizeIs(1));
    ASSERT_THAT(model.views, SizeIs(1));
    EXPECT_EQ(model.views[0].attributes->label, "     TOP");
    // The turn takes (1, 0, 0) to (0, 1, 0), and the shift of (1, 2, 3) inches becomes (2.54,
    // 5.08, 7.62) centimetres. Only the shift is converted, so y is 5.08 + 1.
    EXPECT_THAT(model.views[0].placement.mapPoint({1, 0, 0}), IsNear(2.54, 2 * 2.54 + 1, 3 * 2.54));
}

/// Adds the first shell of `other`, moved, to the body's edges, and gives it.
Shell placedShell(Body& body, const Body& other, const VEXAMorph3D& morph)
{
    // Works on a clone, so that the geometry held by `other` stays where it is.
    const auto moved = [&](const auto& geometry) {
        auto copy = geometry->clone();
        copy->apply(morph);
        return copy;
    };
    // Taken before anything is appended: the new edges and vertices follow those already there. If
    // the body has 6 edges, edge 0 of `other` becomes edge 6.
    const int firstEdge = static_cast<int>(body.edges.size());
    const int firstVertex = static_cast<int>(body.vertices.size());
    for (const VEXAPoint3D& vertex : other.vertices)
        body.vertices.push_back(morph.mapPoint(vertex));
    for (const Edge& edge : other.edges)
        body.edges.push_back({.curve = moved(edge.curve),
                              .domain = edge.domain,
                              .forward = edge.forward,
                              .start = firstVertex + edge.start,
                              .end = firstVertex + edge.end});
    Shell shell = other.lumps.at(0).shells.at(0);
    // Only the first loop of a face is renumbered, which is enough for faces without holes.
    for (Face& face : shell.faces) {
        face.surface = moved(face.surface);
        for (Coedge& coedge : face.loops.at(0).coedges)
            coedge.edge += firstEdge;
    }
    return shell;
}

TEST_F(RoundTrip, ABodyKeepsItsLumpsAndVoidsAsSolidsAndAsFaces)
{
    addTetrahedronFrom(file, {});
    Model model = modelIn(file);
    Body& body = model.bodies.at(0);
    // A copy, because placedShell() appends to the lists of `body` while it walks those of
    // `other`; the two must not be the same object.
    const Body unit = body;
    Shell cavity = placedShell(body, unit, VEXAMorph3D({}, {0.1, 0.1, 0.1}, 0.5));
    // Turned round, the second shell bounds a void instead of adding material.
    cavity.forward = false;
    body.lumps[0].shells.push_back(cavity);
    body.lumps.push_back({{placedShell(body, unit, VEXAMorph3D::shift({5, 0, 0}))}});

    // Two lumps of 1/6 cubic inch each, less a void at half size, which takes 0.5^3 = 0.125 of
    // one.
    EXPECT_NEAR(measure(again(model)).volume, (2 - 0.125) / 6 * std::pow(25.4, 3), 1e-6);
    const std::vector<WrittenEntity> solids = WrittenFile(text).ofType(186);
    ASSERT_THAT(solids, SizeIs(2));
    // One 186 for each lump. The first has its outer shell, that shell's sense, a count of one
    // void, the void's shell and its sense, 0 because the cavity is turned.
    EXPECT_THAT(solids[0].parameters, ElementsAre("186", testing::_, "1", "1", testing::_, "0"));

    // The void's faces must look into the void; its last face is the slanted one.
    WrittenShapes faces(writtenText(model, {"TranslateSolidAsSheets=true"}));
    // Four faces each of the outer shell, the void and the second lump, in that order, so 3 and 7
    // are the slanted ones. In millimetres their planes are x + y + z = 25.4 and, for the void,
    // (0.3 + 0.5) * 25.4 = 20.32, which the probed points fulfil.
    ASSERT_THAT(faces.faces, SizeIs(12));
    EXPECT_GT(faces.footOn(faces.faces[3], {8, 8, 9.4}).second.z(), 0);
    EXPECT_LT(faces.footOn(faces.faces[7], {7, 7, 6.32}).second.z(), 0);
}

TEST_F(RoundTrip, NestedAssembliesPlaceRepeatedScaledAndMirroredPartsThatAreDefinedOnce)
{
    const Entry child{.status = kDependent};
    const int part = addSubfigure(
        file, {addTetrahedronFrom(file, {1, 0, 0}, child), addLineFrom(file, 0, 3, 0, child)}, {}, "BOLT");
    // Negates x and shifts by 4 along z; form 1 marks a matrix that mirrors.
    const int mirror = file.add("124,-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,4.;", {.form = 1});
    const int pair = addSubfigure(file,
                                  {addInstance(file, part, {0, 5, 0}, 2, child),
                                   addInstance(file, part, {}, 1, {.matrix = mirror, .status = kDependent})},
                                  {}, "PAIR");
    addInstance(file, pair, {10, 0, 0}, 3, {.matrix = file.addQuarterTurnAboutZ(0, 0, 7), .label = "LEFT"});
    addInstance(file, pair);
    addInstance(file, part, {0, 0, -9});

    const Model model = again(modelIn(file));
    // The pair holds a part at scale 2 and a mirrored one, 8 + 1 = 9 volumes. It stands at scale 3
    // and at scale 1, 27 + 1 = 28 times that, and one part stands alone.
    EXPECT_NEAR(measure(model).volume, (28 * 9 + 1) / 6.0 * std::pow(25.4, 3), 1e-4);
    const WrittenFile written(text);
    // The part is placed five times in all, yet its solid is written once.
    EXPECT_THAT(written.ofType(186), SizeIs(1));
    for (const char* name : {"BOLT", "PAIR"})
        EXPECT_EQ(std::ranges::count(model.definitions, name, &Definition::name), 1) << name;
    EXPECT_EQ(std::ranges::count_if(
                  written.ofType(408),
                  [](auto& instance) { return instance.label.find("LEFT") != std::string::npos; }),
              1);

    EXPECT_EQ(std::ranges::count(written.ofType(124), 1, &WrittenEntity::form), 1) << "the mirror";

    // The standard asks that a definition be deeper than all that it places.
    for (const WrittenEntity& definition : written.ofType(308))
        for (int i = 0; i < definition.integer(3); ++i)
            if (const WrittenEntity& member = written.at(definition.integer(4 + i)); member.type == 408) {
                // Parameter 1 of a 308 is its depth, and parameter 1 of a 408 points to the
                // definition it places. If BOLT has depth 0, PAIR needs at least 1.
                EXPECT_GT(definition.integer(1), written.at(member.integer(1)).integer(1));
            }

    // Converting again must not bury the parts any deeper.
    again(model);
    // `written` still holds the first trip's file, while `text` now holds the second's.
    EXPECT_THAT(WrittenFile(text).ofType(308), SizeIs(written.ofType(308).size()));
}

/// The control points of a wavy cubic rail of 200 points over uniform knots, and of a straight line half
/// as long at a height of 10 on the same knots, where its points stand at their Greville abscissae. The
/// rulings between them are long beside the rail's short, sharply bent spans.
struct WavyRail {
    static constexpr int kCount = 200;
    Reals knots = Reals(4, 0);
    Points rail;
    Points line;

    WavyRail()
    {
        // 196 inner knots between four zeros and four ones make 204, as a cubic with 200 points
        // needs.
        for (int i = 1; i < kCount - 3; ++i)
            knots.push_back(i / (kCount - 3.0));
        knots.insert(knots.end(), 4, 1);
        for (int i = 0; i < kCount; ++i) {
            rail.push_back({i + 1.0, static_cast<double>(i * i % 97 % 10), 0});
            // The mean of three knots runs from 0 to 1, so x runs evenly from 1 to 100 while the
            // rail's reaches 200.
            line.push_back({1 + (knots[i + 1] + knots[i + 2] + knots[i + 3]) / 3 * (kCount / 2 - 1), 0, 10});
        }
    }
};

/// By Gauss's rule on a grid of squares, from the surface's own derivatives.
double areaOver(const Gk_BaseSurface3& surface, const Gk_Span& span)
{
    constexpr int kParts = 200;
    constexpr double kNode = 0.21132486540518713;
    double area = 0;
    for (int i = 0; i < kParts; ++i)
        for (int j = 0; j < kParts; ++j)
            for (const double a : {kNode, 1 - kNode})
                for (const double b : {kNode, 1 - kNode}) {
                    Gk_Flat3 flat;
                    surface.eval(span.at((i + a) / kParts, (j + b) / kParts), &flat);
                    // Two nodes each way give four samples to a square, of equal weight. The sum
                    // is scaled by the size of one square at the end.
                    area += flat.du.VectorProduct(flat.dv).Length() / 4;
                }
    return area * span.u().length() * span.v().length() / (kParts * kParts);
}

TEST_F(RoundTrip, AFaceOnALongTwistedSurfaceKeepsItsArea)
{
    const WavyRail wavy;
    const SplineRecord rail{3, wavy.knots, wavy.rail};
    // The rail's points come first, then the line's: two rows joined at degree 1, which is the
    // same ruled surface written as a net.
    Points net = wavy.rail;
    net.insert(net.end(), wavy.line.begin(), wavy.line.end());
    const struct {
        const char* name;
        Source surface;
    } cases[] = {
        {"a ruled surface 118", ruled(rail, SplineRecord{3, wavy.knots, wavy.line})},
        {"its net 128", NetRecord{3, 1, wavy.knots, {0, 0, 1, 1}, net}},
    };
    // The square's corners lie beside a second, false foot on the surface, 0.1 away.
    const Gk_Span square({0.52, 0.53}, {0.52, 0.53});
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        // A fresh file also drops the inches set by the constructor, so the surface's own area
        // compares directly with the measured one.
        file = IgesFile();
        const int surface = file.add(source(file), {.status = kDependent});
        const auto corner = [&](double u, double v) {
            return VEXAPoint3D(square.u().at(u), square.v().at(v), 0);
        };
        const int sides =
            file.add(chain({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), corner(0, 0)})(file),
                     {.status = kParametric});
        // The boundary is given only in the surface's parameters; the pointer to a curve in space
        // is 0.
        file.add(record(144, surface, 1, 0, file.addChild(record(142, 0, surface, sides, 0, 1))));
        const Model model = modelIn(file);
        const double expected = areaOver(*model.bodies.at(0).sheets.at(0).faces.at(0).surface, square);
        // The measure integrates along the boundary, which on so steep a surface errs by a few parts in a
        // million.
        EXPECT_NEAR(measure(model).area, expected, 1e-5 * expected);
        EXPECT_NEAR(measure(again(model)).area, expected, 1e-5 * expected);
    }
}

} // namespace
