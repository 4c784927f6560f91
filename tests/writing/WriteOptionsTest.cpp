/*
 * Checks the options of the writer by their effect on the written text. One sample model holds a
 * case for each option in a table, where a row names settings, a probe that reduces the file to a
 * short string, and the string expected. The main test writes the model with a row's settings,
 * without them and with all but the last, so it also shows that an option does not linger.
 * Separate tests cover the unit of a cone's angle, the processor's wish for splines and writes
 * that fail.
 */
#include "document/HostOptions.h"
#include "host/Reader.h"
#include "host/Writer.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/RoundTrip.h"
#include "support/Shapes.h"
#include "support/WellFormed.h"

#include <functional>

namespace {

/// The example's solid, a red face with a gap in its outline, two lines as one wire, an arc and a point.
host::Model sampleModel()
{
    IgesFile file;
    const int square = addSquareFrom(file, 0, 0, 0, {.status = kDependent});
    // Each string holds the end points of one line, and the lines become the members of one
    // composite curve.
    const auto composite = [&](std::vector<std::string> lines, Entry entry) {
        std::vector<int> members;
        for (const std::string& line : lines)
            members.push_back(file.addChild("110," + line + ';'));
        return file.add(record(102, members.size(), members), entry);
    };
    // The first line ends at (1, 0) and the second starts at (1, .001), which leaves the gap.
    // Closing the loop adds a fourth member to these three.
    const int outline = composite({"0,0,0,1,0,0", "1,.001,0,1,1,0", "1,1,0,0,0,0"}, {.status = kParametric});
    file.add(record(144, square, 1, 0, file.addChild(record(142, 0, square, outline, 0, 1))),
             {.color = 2, .level = 5});
    composite({"0,0,0,1,0,0", "1,0,0,1,1,0"}, {});
    file.add("100,0.,0.,0.,1.,0.,0.,1.;");
    file.add("116,1.,2.,3.,0;");
    host::Model model = modelIn(file);
    // The path is relative, so the test has to run where the examples folder can be found.
    model.bodies.push_back(host::readModel("examples/drilled-plate.igs").model.bodies.at(0));
    return model;
}

/// All but the Global section, which holds the time.
std::string timeless(const std::string& text)
{
    const WrittenFile file(text);
    std::string kept = std::to_string(std::ranges::count(text, '\r')) + testing::PrintToString(file.start);
    // Fields 18 and 25 are times and change from run to run, so only their length is kept; a
    // changed date format still shows. The other fields are compared in full, and the index is the
    // standard's number of the field.
    for (std::size_t i = 1; i < file.global.size(); ++i)
        kept += i == 18 || i == 25 ? std::to_string(file.global[i].size()) : file.global[i];
    for (const WrittenEntity& entity : file.entities)
        kept += entity.status + entity.label + std::to_string(entity.color) + entity.text + '\n';
    return kept;
}

using Probe = std::function<std::string(const std::string& text)>;

Probe countOf(int type)
{
    return [=](const std::string& text) { return std::to_string(WrittenFile(text).ofType(type).size()); };
}

Probe global(int number)
{
    return [=](const std::string& text) { return WrittenFile(text).global.at(number); };
}

// `field` is a pointer to a member of the entity, so one probe serves for colour, form and level.
// Without an entity of the type, at(0) throws and the test fails.
template <class Field>
Probe first(int type, Field field)
{
    return [=](const std::string& text) {
        return testing::PrintToString(std::invoke(field, WrittenFile(text).ofType(type).at(0)));
    };
}

/// Of the last 142: whether it has a 2D and a 3D curve, and its preference.
std::string trimmingCurves(const std::string& text)
{
    // Parameters 3 and 4 point to the curve in the surface's parameters and to the one in space, 0
    // meaning none; parameter 5 is the preference. "2D 1" is a face with only the first.
    const WrittenEntity curve = WrittenFile(text).ofType(142).back();
    return std::string(curve.integer(3) ? "2D " : "") + (curve.integer(4) ? "3D " : "") + curve.parameters[5];
}

std::string membersOfFirst2DCurve(const std::string& text)
{
    const WrittenFile file(text);
    // Follows the 142 to its composite curve, whose first parameter is the number of members.
    return file.at(file.ofType(142).at(0).integer(3)).parameters.at(1);
}

struct Effect {
    Settings settings; ///< The last one has the effect.
    Probe probe;
    std::string expected;
};

const std::string kAsSheets = "TranslateSolidAsSheets=true";

// Settings that an option depends on stand before it, since the test takes away only the last. For
// example, the solid's faces become sheets first, so that the preference for trimming curves has
// an effect on the last 142. With the solid as sheets, the eight 144 are the red face and the
// solid's own faces.
const Effect kEffects[] = {
    {{kAsSheets}, countOf(144), "8"},
    {{"TranslateSolidAsWires=true"}, countOf(510), "0"},
    {{"Flavor=3"}, countOf(128), "8"},
    {{"TranslateSheetBodies=false"}, countOf(144), "0"},
    {{"TranslateAttributes=false"}, first(144, &WrittenEntity::color), "0"},
    {{kAsSheets, "TrimCurveWritePreference=2"}, trimmingCurves, "2D 3D 2"},
    {{kAsSheets, "TrimCurveWritePreference=4"}, trimmingCurves, "2D 1"},
    {{kAsSheets, "TrimCurveWritePreference=1", "2DCurvePreference=1"}, trimmingCurves, "2D 3D 1"},
    {{kAsSheets, "2DCurvePreference=1", "TrimCurveWritePreference=5"}, trimmingCurves, "2D 3D 3"},
    {{"ConvertAnalyticalSurfacesAndCurvesToSpline=true"}, countOf(110), "0"},
    {{"ConvertAnalyticalSurfacesToSpline=true"}, countOf(128), "8"},
    {{"ConvertAnalyticalCurvesToSpline=true"}, countOf(100), "0"},
    {{"TranslateFreeCurves=false"}, countOf(100), "2"},
    {{"TranslateFreePoints=false"}, countOf(116), "7"},
    {{"TranslateSheetsAsBoundedSurface=true"}, countOf(143), "1"},
    {{"EndOfLineCharLength=1"}, [](const std::string& text) { return text.substr(80, 1); }, "\n"},
    {{"DateFormat=1"}, [](const std::string& text) { return global(18)(text).substr(0, 3); }, "13H"},
    {{kAsSheets, "TranslatePlaneAsSweep=false"}, countOf(108), "6"},
    {{kAsSheets, "TranslatePlanarSheetsAsBoundedPlanes=true"}, countOf(144), "4"},
    {{"TranslateWireAsCopious=true"}, countOf(106), "1"},
    {{"TranslateSolidSurfsAsParametricSurf=false"}, first(192, &WrittenEntity::form), "0"},
    {{"TrimCurveWritePreference=4", "CloseParametricLoop=true"}, membersOfFirst2DCurve, "4"},
    {{"AuthorName=Ada"}, global(21), "3HAda"},
    {{"OrganizationName=Acme"}, global(22), "4HAcme"},
    {{"MaxLineWeightGradations=9"}, global(16), "9"},
    {{"MaxLineWeightWidth=2.5"},
     [](const std::string& text) { return std::to_string(std::stod(global(17)(text))); },
     "2.500000"},
    {{"SendingSystemName=From"}, global(3), "4HFrom"},
    {{"ReceivingSystemName=To"}, global(12), "2HTo"},
    {{"StartSection=Hello"}, [](const std::string& text) { return text.substr(0, 6); }, "Hello "},
    {{"TranslateAttributes=false", "TranslateLayersAndFilters=true"}, first(144, &WrittenEntity::level), "5"},
    {{"WriteUnit=FT"}, global(15), "2HFT"},
};

using WriteOptions = LibraryTest;

TEST_F(WriteOptions, EachShowsItsEffectAndNoneReachesTheNextFile)
{
    const host::Model model = sampleModel();
    const std::string plain = timeless(writtenText(model));
    for (const auto& [settings, probe, expected] : kEffects) {
        SCOPED_TRACE(testing::PrintToString(settings));
        EXPECT_EQ(probe(writtenText(model, settings)), expected);
        // Written right after the row's settings were in use, so an option that stayed behind
        // would change this file. Comparing inside EXPECT_TRUE keeps a failure from printing both
        // files.
        EXPECT_TRUE(timeless(writtenText(model)) == plain);
        // Without the row's last setting the probe must give something else, or the row would pass
        // even if the option did nothing.
        EXPECT_NE(probe(writtenText(model, {settings.begin(), settings.end() - 1})), expected);
    }
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

TEST_F(WriteOptions, OneFlavourGivesAConesAngleInRadians)
{
    IgesFile file;
    const int axis = file.addChild("123,0.,0.,1.;");
    const int vertices = file.addChild("502,1,1.,0.,0.;", {.form = 1});
    // The rim is a closed edge: it starts and ends at the same vertex.
    const int rim = file.addChild(
        record(504, 1, file.addChild("100,0.,0.,0.,1.,0.,1.,0.;"), vertices, 1, vertices, 1), {.form = 1});
    // `sense` is the direction in which the face's loop runs along the rim. Mantle and base share
    // this edge and must run along it in opposite directions, hence 0 and 1 below.
    const auto face = [&](const std::string& surface, int sense) {
        const int loop = file.addChild(record(508, 1, 0, rim, 1, sense, 0), {.form = 1});
        return file.addChild(record(510, file.addChild(surface), 1, 1, loop), {.form = 1});
    };
    const int origin = file.addChild("116,0.,0.,0.;");
    const int mantle = face(record(194, origin, axis, 1.0, 45.0), 0);
    const int base = face(record(190, origin, axis), 1);
    file.add(record(186, file.addChild(record(514, 2, mantle, 1, base, 1), {.form = 1}), 1, 0));

    // Parameter 4 of a 194 is the cone's half angle. The 45 degrees put in must come out as a
    // quarter of pi under the first flavour and unchanged under the other two.
    for (const auto& [flavour, angle] :
         {std::pair("Flavor=1", Gk_Def::VEXAPI / 4), {"Flavor=2", 45}, {"Flavor=0", 45}})
        EXPECT_NEAR(WrittenFile(writtenText(modelIn(file), {flavour})).ofType(194).at(0).real(4), angle,
                    1e-9);
}

TEST_F(WriteOptions, OneProcessorWantsSplinesUnderTrimmingCurves)
{
    const Settings settings{kAsSheets, "TrimCurveWritePreference=1"};
    // The settings are the same in both writes and only the processor's name differs: with it
    // eight surfaces are splines, without it one is.
    EXPECT_EQ(countOf(128)(writtenText(sampleModel(), settings, "KORA/IGES")), "8");
    EXPECT_EQ(countOf(128)(writtenText(sampleModel(), settings)), "1");
}

TEST_F(WriteOptions, AMissingFolderOrAFullDiskFailsTheWrite)
{
    const ScratchFolder folder;
    // This Linux device can be opened but refuses data for want of space, so the failure appears
    // only in writing. In the missing folder the file cannot even be created, and both must give
    // the same result.
    EXPECT_EQ(host::writeModel(sampleModel(), "/dev/full").result, VEXAResult::CannotWriteFile);
    EXPECT_EQ(host::writeModel(sampleModel(), folder.path("missing/out.igs")).result,
              VEXAResult::CannotWriteFile);
}

} // namespace
