/*
 * Checks how groups, views and assemblies of a host model become IGES entities. A test fills the
 * model, runs one or more exporters through import() and inspects the result, the summary and the
 * reported losses, then the file that save() gives. Groups refer to entities of bodies, so the
 * bodies are imported before the features. Assemblies bring their parts along, and their tests
 * follow the written instances down to marker points to see where these end up. start() comes
 * before a further import wherever a test begins anew.
 */
#include "Importing.h"
#include "host/source/Identifiers.h"

namespace importing {
namespace {

using host::ModelAssemblyExporter;
using host::ModelFeatureExporter;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using FeatureImport = ImportTest;

TEST_F(FeatureImport, AGroupHoldsTheBodiesThatWereWrittenAndItsNestedGroups)
{
    model.bodies = {solidAt({}), host::Body(), pointsAt({{}}), squareSheet()};
    // Group 0 holds the points and the sheet. Group 1 holds the empty body, the solid and group 0.
    // Group 2 holds only the empty body.
    model.groups = {{{2, 3}, {}, {}}, {{1, 0}, {0}, {}}, {{1}, {}, {}}};
    option("TranslateSolidAsSolid", true);
    start();
    // A reader of IGES links its own bodies to themselves.
    for (const host::Body& body : model.bodies) {
        // The link leads from the body back to itself and to no written entity; the group must
        // still find the entities that the import makes.
        const VEXAIdentifier own = host::identify(body, nullptr, nullptr);
        writer->GetRepLinker().AddLink({own, {own}});
    }
    // The empty body gives nothing to write, so the import is only partly successful.
    EXPECT_EQ(import(), VEXAResult::Partial);
    EXPECT_EQ(import <ModelFeatureExporter>(), VEXAResult::Success);
    // The summary counts one group although the file has two, one nested in the other.
    EXPECT_THAT(summary, ElementsAre("Groups 1", "Working Coordinate Systems 0"));

    const WrittenFile file = save();
    std::vector<Ints> members;
    for (const WrittenEntity& group : file.ofType(402))
        members.push_back({group.integer(1), file.at(group.integer(2)).type, file.at(group.integer(3)).type});
    // Each row is a group's member count and the types of its first two members. The empty body is
    // left out of group 1, and group 2, left with nothing, is not written.
    EXPECT_THAT(members, ElementsAre(Ints{2, 116, 144}, Ints{2, 186, 402}));
}

TEST_F(FeatureImport, AGroupInsideItselfIsCut)
{
    model.bodies = {pointsAt({{}})};
    // Groups 0 and 1 contain each other, and group 2 contains group 0.
    model.groups = {{{0}, {1}, {}}, {{0}, {0}, {}}, {{}, {0}, {}}};
    EXPECT_EQ(import(), VEXAResult::Success);
    EXPECT_EQ(import <ModelFeatureExporter>(), VEXAResult::Success);
    // Starting from group 0, its member group 1 is written first and keeps only its point, since
    // group 0 is still open. Group 0 then has the point and group 1. Group 2 refers to the
    // finished group 0, so there is no fourth entity.
    EXPECT_EQ(each(save(), 402, 1), (Ints{1, 2, 1}));
    EXPECT_THAT(reports.diagnostics(), testing::HasSubstr("inside itself"));
}

TEST_F(FeatureImport, ViewsAreScaledLabelledAndColoured)
{
    model.unit = VEXAUnit::Inch;
    model.views.resize(3, {VEXAMorph3D({}, {1, 2, 3}, 5), {}});
    model.views[0].attributes.edit().label = "123456789\u00e4bc";
    model.views[0].attributes.edit().color = {1, 0, 0};
    // A placement that is not a number drops the view. The others keep the numbers of their places
    // in the model, hence 1 and 3 below.
    model.views[1].placement = VEXAMorph3D::shift({NAN, 0, 0});
    // A component above 1 is no valid colour, so this view is written with colour 0.
    model.views[2].attributes.edit().color = {1.5, 0, 0};

    for (const bool withConverter : {true, false}) {
        SCOPED_TRACE(withConverter);
        start();
        if (!withConverter)
            source->SetTranslationContext(nullptr);
        EXPECT_EQ(import <ModelFeatureExporter>(), VEXAResult::Success);
        const WrittenFile file = save();
        ASSERT_EQ(each(file, 410, 1), (Ints{1, 3}));
        const WrittenEntity view = file.ofType(410)[0];
        // Only the last eight characters fit, and the one outside ASCII becomes an underscore.
        EXPECT_EQ(view.label, "56789_bc");
        EXPECT_THAT(pointAt(file.at(-view.color), 1), IsNear(100, 0, 0));
        EXPECT_EQ(file.ofType(410)[1].color, 0);

        const WrittenEntity& matrix = file.at(view.matrix);
        EXPECT_EQ(matrix.status, "00020201");
        // The scale of 5 is not written into the matrix. Parameters 4, 8 and 12 are the shift,
        // turned from inches into millimetres.
        EXPECT_EQ(matrix.real(1), 1);
        EXPECT_THAT(Point(matrix.real(4), matrix.real(8), matrix.real(12)), IsNear(25.4, 50.8, 76.2));
    }
}

class AssemblyImport : public ImportTest {
protected:
    // Indices into model.definitions, so the order must match the list in the constructor.
    enum : int { kMarker, kBroken, kNothing, kTop };

    AssemblyImport()
    {
        host::Body broken = squareSheet();
        // A face without a surface cannot be written, which makes this part the one that gets
        // lost.
        broken.sheets[0].faces[0].surface = nullptr;
        model.definitions = {{false, "marker", "", {pointsAt({{1, 0, 0}})}, {}},
                             {false, "broken", "", {broken}, {}},
                             {false, "nothing", "", {}, {}},
                             {true, "top", "", {}, {}}};
    }

    static host::Instance at(double y, int definition, const char* name = "")
    {
        return {definition, VEXAMorph3D::shift({0, y, 0}), name, {}};
    }

    /// Where the markers stand, by the standard's rules for instances that are only shifted.
    static std::vector<Point> markers(const WrittenFile& file)
    {
        std::vector<Point> points;
        for (const WrittenEntity& instance : file.ofType(408))
            if (instance.status.substr(2, 2) == "00")
                collect(file, instance, {}, points);
        return points;
    }

    // The reference points into model.definitions and does not outlast a growth of that list.
    std::vector<host::Instance>& top() { return model.definitions[kTop].components; }

private:
    // Adds up the shifts on the way down to a point. `shift` is passed by value, so what one
    // member adds does not reach its siblings.
    static void collect(const WrittenFile& file, const WrittenEntity& entity, Point shift,
                        std::vector<Point>& points)
    {
        if (entity.type == 116)
            return points.push_back(pointAt(entity, 1) + shift);
        if (entity.matrix)
            shift += Point(file.at(entity.matrix).real(4), file.at(entity.matrix).real(8),
                           file.at(entity.matrix).real(12));
        const WrittenEntity& definition = file.at(entity.integer(1));
        for (int member = 0; member < definition.integer(3); ++member)
            collect(file, file.at(definition.integer(4 + member)), shift, points);
    }
};

TEST_F(AssemblyImport, ARepeatedPartIsTranslatedOnceAndTwoLikeRootsAreWrittenOnce)
{
    model.unit = VEXAUnit::Inch;
    // Two placements of one part, one of a part without bodies and one without any definition;
    // none of them counts as a loss.
    top() = {at(1, kMarker, "left"), at(0, kNothing), at(2, kMarker), at(0, host::kNone)};
    model.roots = {at(0, kTop), at(0, kTop)};
    EXPECT_EQ(import <ModelAssemblyExporter>(), VEXAResult::Success);
    // The marker is translated at its first use only, and the second root finds its parts done, so
    // nothing is nested in its stage.
    EXPECT_EQ(
        events,
        "(AssemblyRoot of 2:(AssemblyRootPart of 2:(VEXAStackedTranslationStage of 1:(Body of 1: linked 1)) 0"
        "(VEXAStackedTranslationStage of 1:(Body of 0:)) 1) 1(AssemblyRootPart of 2:) 2)");
    EXPECT_THAT(summary, ElementsAre("Assemblies 2"));
    EXPECT_THAT(losses, IsEmpty());

    const WrittenFile file = save();
    // Both roots are counted, but being alike they give two markers and not four.
    EXPECT_THAT(markers(file), ElementsAre(IsNear(25.4, 25.4, 0), IsNear(25.4, 50.8, 0)));
    const auto definitions = file.ofType(308);
    ASSERT_THAT(definitions, SizeIs(2));
    EXPECT_EQ(definitions[0].parameters[2] + definitions[1].parameters[2], "6Hmarker3Htop");
    EXPECT_EQ(file.ofType(408)[0].label, "    left");
}

TEST_F(AssemblyImport, ARootThatIsAPartOrIsMovedIsPlaced)
{
    top() = {at(1, kMarker)};
    model.roots = {at(0, kMarker), at(10, kTop), at(0, kTop)};
    EXPECT_EQ(import <ModelAssemblyExporter>(), VEXAResult::Success);
    const WrittenFile file = save();
    // A part as a root stands at its own place; the moved assembly adds its 10 to the component's
    // 1.
    EXPECT_THAT(markers(file), ElementsAre(IsNear(1, 0, 0), IsNear(1, 11, 0), IsNear(1, 1, 0)));
    EXPECT_THAT(file.ofType(116), SizeIs(1));
}

TEST_F(AssemblyImport, AFailureIsRememberedPastLaterSuccesses)
{
    struct Unplaceable : ModelAssemblyExporter {
        using ModelAssemblyExporter::ModelAssemblyExporter;
        // Fails for the instance named "bad" and leaves the others to the exporter itself.
        VEXAResult GetInstanceTransform(const VEXAIdentifier& instance, std::span<double, 12> values,
                                        double& scale) override
        {
            return host::itemOf<host::Instance>(instance)->name == "bad"
                       ? VEXAResult::NotAvailable
                       : ModelAssemblyExporter::GetInstanceTransform(instance, values, scale);
        }
    };
    model.roots = {at(0, kTop)};
    for (const auto& [name, component] : {std::pair{"a lost part", at(1, kBroken)},
                                          {"no transform", at(1, kMarker, "bad")},
                                          {"a cycle", at(1, kTop)}}) {
        SCOPED_TRACE(name);
        top() = {component};
        start();
        const VEXAResult alone = import <Unplaceable>();
        EXPECT_EQ(alone, component.definition == kBroken ? VEXAResult::Partial : VEXAResult::Failure);
        EXPECT_THAT(summary, ElementsAre("Assemblies 0"));

        // The good marker comes after the failing component, so a result taken from the last
        // component alone would be Success.
        top().push_back(at(2, kMarker));
        start();
        EXPECT_EQ(import <Unplaceable>(), VEXAResult::Partial);
        EXPECT_THAT(losses, SizeIs(1));
        EXPECT_THAT(markers(save()), ElementsAre(IsNear(1, 2, 0)));
    }
}

TEST_F(AssemblyImport, EmptyAndEndlessTreesEndPromptly)
{
    EXPECT_EQ(import <ModelAssemblyExporter>(), VEXAResult::Empty);
    EXPECT_EQ(events, "");

    // Each level places the one below twice.
    top() = {at(0, kNothing)};
    for (const auto& [levels, result] :
         {std::pair{100, VEXAResult::Success}, {100000, VEXAResult::Failure}}) {
        // Each new definition places the one before it, and the last gets index `levels`. For 100
        // levels that makes 2^97 paths to the bottom, which cannot be walked one by one. At 100000
        // levels the import must answer with a failure instead of descending.
        for (int below = static_cast<int>(model.definitions.size()) - 1; below < levels; ++below)
            model.definitions.push_back({true, "", "", {}, {at(0, below), at(1, below)}});
        model.roots = {at(0, levels)};
        start();
        EXPECT_EQ(import <ModelAssemblyExporter>(), result);
    }
}

} // namespace
} // namespace importing
