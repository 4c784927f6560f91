/*
 * Checks that options given by a host arrive in the settings which the reader and writer use. A
 * test gives named values to a fresh converter, runs the transfer for reading or writing, and then
 * looks at the result through the getters of the option class, the integer switches of the file
 * layer, or what is read from a small file. Those settings are static, so one transfer can leave
 * traces for the next, and several tests check what is carried over and what is chosen anew. The
 * rest covers the lookup tables, the parsing of typed values and the options registered for other
 * formats.
 */
#include "document/Documents.h"
#include "document/HostOptions.h"
#include "document/IGES_MapUtil.h"
#include "document/IGES_OptionDoc.h"
#include "file/IGES_System.h"
#include "file/iges_options.h"
#include "support/Reading.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/geometry/GLIB_Shared.h"

#include <algorithm>

namespace {

using Doc = IGES_OptionDoc;
using UserOptions = std::vector<std::pair<const char*, VEXAValue>>;

// Supplies the type that a representation must state, so that the transfer functions can be given
// one with no real exporter or importer behind it.
template <class Base>
struct Bare : Base {
    explicit Bare(VEXADocument* document) : Base(document) {}
    const VEXARepType& GetType() const override { return VEXARepType::BRep; }
};

struct BareImporter : Bare<VEXAImportRepresentation> {
    using Bare::Bare;
    // Only there because the base class demands it. The transfers under test read options and need
    // no import to run.
    VEXAResult DoImport(VEXAExportRepresentation*) override { return VEXAResult::NotImplemented; }
};

/// The value that a getter with an out-parameter gives.
template <class Result, class T>
T got(Result (*getter)(T&))
{
    // Starts from zero or false, so a getter that leaves its parameter alone gives a defined
    // value.
    T value{};
    getter(value);
    return value;
}

std::optional<Doc::Dor_OutputType> solidOutput()
{
    bool on = false;
    Doc::Dor_OutputType type{};
    // Folds the on/off answer and the mode into one value, so that a test can compare both at
    // once. The mode counts only when the getter returns true.
    return Doc::getImportSolidsForWrite(on, type) ? std::optional(type) : std::nullopt;
}

class Options : public DocumentTest {
protected:
    void give(const UserOptions& options)
    {
        // A new converter for each transfer, so no user option is left from the one before. The
        // document stays the same and is how the transfer gets from a representation to these
        // options.
        converter = vexa::make<VEXAConverter>();
        converter->SetInputDocument(document.get());
        for (const auto& [name, value] : options)
            converter->AddUserOption(name, value);
    }
    void transferForReading(const UserOptions& options)
    {
        give(options);
        Bare<VEXAExportRepresentation> reader(document.get());
        EXPECT_EQ(transferImportOptions(&reader), VEXAResult::Success);
    }
    void transferForWriting(const UserOptions& options)
    {
        give(options);
        BareImporter writer(document.get());
        EXPECT_EQ(transferExportOptions(&writer), VEXAResult::Success);
    }

    // Declared before the converter, which is given a plain pointer to it, and so destroyed after
    // it.
    IGES_DocumentTagHandle document = newWriter();
    VEXAConverterHandle converter;
};

TEST_F(Options, TheReadAndWriteFlavoursDoNotTouchEachOther)
{
    Doc::setWriteFlavor(Doc::Flavor::AutoCAD);
    EXPECT_EQ(got(Doc::getReadFlavor), Doc::Flavor::None);

    Doc::setWriteFlavor(Doc::Flavor::Tessorak);
    Doc::setReadFlavor(Doc::Flavor::AutoCAD);
    EXPECT_EQ(got(Doc::getReadFlavor), Doc::Flavor::AutoCAD);
    EXPECT_EQ(got(Doc::getWriteFlavor), Doc::Flavor::Tessorak);

    // This flavour exists for writing only. Asking for it on the read side falls back to None
    // instead of keeping the earlier choice.
    Doc::setReadFlavor(Doc::Flavor::JAMA);
    EXPECT_EQ(got(Doc::getReadFlavor), Doc::Flavor::None);
}

TEST_F(Options, JamasOutputOutlivesItsFlavourButNotARestart)
{
    Doc::setImportSolidsForWrite(true, Doc::Dor_OutputType::Solids);
    // Choosing this flavour also changes the solid output from Solids to Faces, turns splines on
    // and sets the trim curve preference. Going back to None undoes none of that.
    Doc::setWriteFlavor(Doc::Flavor::JAMA);
    Doc::setWriteFlavor(Doc::Flavor::None);
    EXPECT_EQ(solidOutput(), Doc::Dor_OutputType::Faces);
    EXPECT_TRUE(got(Doc::getOptWriteAsSplines));
    EXPECT_EQ(got(Doc::getOptWriteTrimCurvePref), Doc::eWriteTrimCurvePref::PreferModelSpace);

    // The settings are moved away from their starting values, so that the loader call below has
    // something to reset.
    Doc::setWriteFlavor(Doc::Flavor::JAMA);
    Doc::setReadFlavor(Doc::Flavor::AutoCAD);
    Doc::setReadBlankedEntFromFile(true);
    Doc::setLoopCorrection(false);
    const auto unitRows = IGES_MapUtil::Ig_Unit_Map.size();
    // Stands for a restart of the library within the same process.
    VEXAIgesLoader();
    EXPECT_EQ(iges_options::iw_write_for_JAMA, 0);
    EXPECT_EQ(got(Doc::getReadFlavor), Doc::Flavor::None);
    EXPECT_FALSE(got(Doc::getOptWriteAsSplines));
    EXPECT_EQ(got(Doc::getOptWriteTrimCurvePref), Doc::eWriteTrimCurvePref::ModelSpaceOnly);
    EXPECT_TRUE(got(Doc::getLoopCorrection));
    EXPECT_TRUE(Doc::getReadBlankedEntFromFile()) << "a restart resets only the main settings";
    // The loader does not clear the table but appends its 11 rows again. A search from the front
    // still ends at the first match.
    EXPECT_EQ(IGES_MapUtil::Ig_Unit_Map.size(), unitRows + 11);
    VEXAIgesUnloader();
}

TEST_F(Options, ACoupleIsFoundByTextOrElseByCode)
{
    const auto& units = IGES_MapUtil::Ig_Unit_Map;
    // A couple without text is compared by code, so 4 finds FT. With a text the code is ignored: 4
    // with KM finds the row of KM, whose code is 7.
    EXPECT_EQ(std::find(units.begin(), units.end(), Iges_Couple(4))->text, "FT");
    EXPECT_EQ(std::find(units.begin(), units.end(), Iges_Couple(4, "KM"))->code, 7);
}

TEST_F(Options, EachSwitchReachesItsOwnSetting)
{
    using Low = iges_options;
    // TranslateFreeCurves stands here twice because it drives two settings, and each row checks
    // one of them.
    const std::pair<const char*, int*> reading[] = {
        {"TranslateFreeSurfaces", &Low::ir_read_FreeSurf},
        {"TranslateHiddenEntities", &Low::ir_read_HiddenEnt},
        {"TranslateFreePoints", &Low::ir_read_FreePoint},
        {"TranslateFreeCurves", &Low::ir_read_FreeCrv},
        {"TranslateFreeCurves", &Low::ir_read_Wires},
        {"TranslateSheetBodies", &Low::ir_read_TrimSurf},
        {"TranslateSolidBodies", &Low::ir_read_MSBO},
        {"TranslateGroupEntities", &Low::ir_read_GroupEnt},
        {"TranslateAssemblies", &Low::ir_read_Subfig},
        {"TranslateAnnotationsAsGeometry", &Low::ir_read_Dimension},
        {"CopiousToManyCurves", &Low::ir_copious_to_many},
        {"CopiousToStraightCurves", &Low::ir_copious_to_str},
        {"TranslateGroupAsAssemblies", &Low::ir_treat_GroupEntAsSubfig}};
    for (const auto& [name, setting] : reading) {
        // Read anew for each row, since earlier rows have already changed some settings. The
        // comparison also needs the switch to hold exactly 0 or 1.
        const bool before = *setting;
        // A value that is no truth value has to be ignored and must not be taken as false.
        transferForReading({{name, "a value of another type"}});
        EXPECT_EQ(*setting, before) << name;
        transferForReading({{name, !before}});
        EXPECT_EQ(*setting, !before) << name;
    }
}

TEST_F(Options, TheSwitchesThatNoHostOptionSetsReachTheFileLayer)
{
    using Low = iges_options;
    const std::pair<bool (*)(bool), int*> switches[] = {
        {Doc::setReadFreeTextFromFile, &Low::ir_read_FreeText},
        {Doc::setReadScaleToMM, &Low::ir_scale_to_mm},
        {Doc::setOptTransferAttribFromIges, &Low::ir_attrib_transfer},
        {Doc::setOptWriteCurvesAsSplineinSplineBody, &Low::iw_Curve_as_NURBs}};
    for (const auto& [set, setting] : switches) {
        const bool before = *setting;
        // The opposite value comes first and the old one last, so both directions are checked and
        // the setting ends as it began.
        for (const bool on : {!before, before}) {
            EXPECT_TRUE(set(on));
            EXPECT_EQ(*setting, on);
        }
    }
}

TEST_F(Options, TheMasksShareOneSenseAndHoldForOneTransfer)
{
    IgesFile file;
    for (int i = 0; i < 3; ++i)
        addLineFrom(file, i, 0, 0);
    // The three lines are entries 1, 3 and 5. T reads only what is listed, F reads all but that,
    // and MaskInclusive set to false turns T around. In the third row the F also governs the entry
    // mask, so 1 is left out. Without a letter the listed entries are left out, and of "1,3" only
    // the 1 takes effect. A T with nothing listed masks nothing.
    const std::pair<UserOptions, std::vector<int>> cases[] = {
        {{{"MaskEntitiesByDE", "T 1 5"}}, {1, 5}},
        {{{"MaskEntitiesByDE", "T 1 5"}, {"MaskInclusive", false}}, {3}},
        {{{"MaskEntitiesByDE", "T 1"}, {"MaskEntitiesByID", "F 100"}}, {3, 5}},
        {{{"MaskEntitiesByDE", "1,3"}}, {3, 5}},
        {{{"MaskEntitiesByID", "T"}}, {1, 3, 5}},
    };
    for (const auto& [options, read] : cases) {
        // Each round must start without the masks of the round before, or the last row could not
        // read all three lines.
        transferForReading(options);
        EXPECT_EQ(desOf(readEntities(file)), read);
    }
}

TEST_F(Options, TheLastSolidModeThatIsOnWins)
{
    // Both modes are on and wires win, although solid is given later, so the order in the host's
    // list does not decide.
    transferForWriting({{"TranslateSolidAsWires", true}, {"TranslateSolidAsSolid", true}});
    EXPECT_EQ(solidOutput(), Doc::Dor_OutputType::Wires);
    // Names no mode, so the one from the previous transfer stays in force.
    transferForWriting({{"TranslateSolidBodies", false}});
    EXPECT_EQ(solidOutput(), Doc::Dor_OutputType::Wires);
    EXPECT_EQ(iges_options::iw_Solid_as_Wires, 1);

    const auto report = streamOf("");
    Doc::PrintOptionsToFile(report.get());
    EXPECT_THAT(contentOf(report.get()), testing::HasSubstr("- 1, import SolidAsCurves \n"));

    Doc::setImportSolidsForWrite(false, Doc::Dor_OutputType::Wires);
    EXPECT_EQ(solidOutput(), std::nullopt);
}

TEST_F(Options, SplineOutputIsChosenAfreshEvenUnderJama)
{
    transferForWriting({{"ConvertAnalyticalSurfacesAndCurvesToSpline", true}});
    EXPECT_TRUE(got(Doc::getOptWriteAsSplines) && got(Doc::getOptWriteCurvesAsSplines));
    // The transfer names no spline option, so the earlier choice is dropped. This holds although
    // setting the flavour directly would turn splines on.
    transferForWriting({{"Flavor", 3}});
    EXPECT_FALSE(got(Doc::getOptWriteAsSplines) || got(Doc::getOptWriteCurvesAsSplines));
}

TEST_F(Options, OnlyTheKoraProcessorsGetSplinesAndTolerancesOfTheirOwn)
{
    const UserOptions options = {{"Flavor", 3}, {"TrimCurveWritePreference", 3}};
    // The first transfer runs with no processor set, so the options go through without a spline
    // request being added for the converter.
    transferForWriting(options);
    EXPECT_EQ(converter->GetUserOptions().GetOption("ConvertSpline"), nullptr);

    Doc::setWriteProcessor("KORA/IGES");
    transferForWriting(options);
    EXPECT_TRUE(VEXAOptionUtils::GetBoolValue(converter->GetUserOptions().GetOption("ConvertSpline")));
    // For this processor the preference is also passed on through the internal options, where the
    // host's 3 arrives as 2.
    EXPECT_EQ(VEXAOptionUtils::GetIntValue(
                  VEXAInternalOptionManager::GetOption("/Dorna/WriteTrimCurvePreference/Pelko")),
              2);
    EXPECT_EQ(got(Doc::getOptWriteTrimCurvePref), Doc::eWriteTrimCurvePref::PreferModelSpace);
    EXPECT_TRUE(got(Doc::getOptWriteAsSplines));

    VEXAOptions required;
    const double zeroAtLoad = GLIB_Shared::GetZero();
    GLIB_Shared::SetTol(1e-6);
    GLIB_Shared::SetZero(1e-9);
    // The first name ends in a space and must not count as the processor. The checks at the top of
    // the second round show that the first left the tolerances alone; only the exact name changes
    // them, to 1e-5 and 1e-6.
    for (const char* processor : {"KORA ", "KORA"}) {
        EXPECT_EQ(GLIB_Shared::GetTol(), 1e-6);
        EXPECT_EQ(GLIB_Shared::GetZero(), 1e-9);
        Doc::setReadProcessor(processor);
        EXPECT_EQ(addImportHealingOptions(required), VEXAResult::Success);
    }
    EXPECT_EQ(GLIB_Shared::GetTol(), 1e-5);
    EXPECT_EQ(GLIB_Shared::GetZero(), 1e-6);
    EXPECT_EQ(required.GetCount(), 34);
    // The tolerances are global to the geometry library and would otherwise affect whatever runs
    // afterwards.
    GLIB_Shared::SetTol(1e-6);
    GLIB_Shared::SetZero(zeroAtLoad);
}

TEST_F(Options, TheWriteUnitBecomesTheDocumentsDefault)
{
    // Names are matched by case, and not every unit has one that is accepted: both the lower-case
    // mm and YD end up as inches.
    const std::pair<const char*, VEXAUnit> cases[] = {
        {"MI", VEXAUnit::Mile}, {"UIN", VEXAUnit::Microinch}, {"UM", VEXAUnit::Micrometer},
        {"FT", VEXAUnit::Foot}, {"IN", VEXAUnit::Inch},       {"mm", VEXAUnit::Inch},
        {"YD", VEXAUnit::Inch}, {"MM", VEXAUnit::Millimeter}};
    for (const auto& [name, expected] : cases) {
        transferForWriting({{"WriteUnit", name}});
        VEXAUnit unit{};
        EXPECT_EQ(document->GetDefaultUnit(unit), VEXAResult::Success);
        EXPECT_EQ(unit, expected) << name;
    }
}

TEST_F(Options, TypedValuesAreCheckedAgainstTheTable)
{
    const auto parse = [](std::string_view name, const char* text) {
        for (const iges::HostOption& option : iges::writeOptions()) {
            if (option.name == name)
                return option.parse(text).value_or(VEXAValue());
        }
        // Deliberately not empty. An empty value means a refused text, so a misspelt option name
        // in this test would otherwise pass as a correct refusal.
        return VEXAValue("no such option");
    };
    EXPECT_EQ(parse("TranslateFreePoints", "False"), false);
    EXPECT_EQ(parse("Flavor", "3"), 3);
    EXPECT_EQ(parse("MaxLineWeightWidth", "2.5"), 2.5);
    EXPECT_EQ(parse("WriteUnit", "INCH"), "INCH");

    // Refused are a number for a truth value, a flavour beyond the last one, trailing characters,
    // an empty text, a width that is not finite and a unit in the wrong case.
    const std::pair<const char*, const char*> refused[] = {
        {"TranslateFreePoints", "2"},  {"Flavor", "4"},      {"Flavor", "1x"}, {"Flavor", ""},
        {"MaxLineWeightWidth", "inf"}, {"WriteUnit", "inch"}};
    for (const auto& [name, text] : refused)
        EXPECT_TRUE(parse(name, text).IsEmpty()) << name << '=' << text;
}

TEST_F(Options, OnlyExistingOptionsOfOthersAreSet)
{
    VEXAOption* faces = VEXAInternalOptionManager::AddOption("/Other/Import/Mode/Solid/Trim", false);
    VEXAOption* solids = VEXAInternalOptionManager::AddOption("/Other/Import/Mode/Solid/Tplgy", true);
    VEXAOption* sew =
        VEXAInternalOptionManager::AddOption("/Other//Import/Mode/Solid/Trim.true/Stitch", false);

    // Turning faces on also turns solids off, as the two are alternatives.
    EXPECT_TRUE(Doc::setExportFaces("Other", true));
    EXPECT_EQ(faces->GetValue(), true);
    EXPECT_EQ(solids->GetValue(), false);
    // The result is false although the solid option was set, so false does not mean that nothing
    // changed. The same goes for sewing below.
    EXPECT_FALSE(Doc::setExportSolids("Other", true, Doc::Dor_OutputType::Solids));
    EXPECT_EQ(solids->GetValue(), true);
    EXPECT_FALSE(Doc::setExportSewBodies("Other", true));
    EXPECT_EQ(sew->GetValue(), true);
    EXPECT_FALSE(Doc::setExportHealBodies("Other", true));
    // None of the setters registers what it fails to find, so options of another format never come
    // into being this way.
    EXPECT_EQ(VEXAInternalOptionManager::GetOption("/Other/Import/Mode/Solid/Wire"), nullptr);

    Bare<VEXAExportRepresentation> source(nullptr);
    VEXAOption* region = source.GetOptions().AddOption("UseNativeRegion", false);
    EXPECT_EQ(setTargetPreprocessOptions(&source), VEXAResult::Success);
    EXPECT_EQ(region->GetValue(), true);
    // The same rule for a representation's own options: the one that exists is switched on and no
    // others are added.
    EXPECT_EQ(source.GetOptions().GetCount(), 1);
}

TEST_F(Options, WiresAreChosenInPlaceOfFacesAndSolids)
{
    // Registered under a name of its own, because the registry is global and the test above relies
    // on there being no wire option under Other.
    VEXAOption* faces = VEXAInternalOptionManager::AddOption("/Wired/Import/Mode/Solid/Trim", true);
    VEXAOption* wires = VEXAInternalOptionManager::AddOption("/Wired/Import/Mode/Solid/Wire", false);
    VEXAOption* solids = VEXAInternalOptionManager::AddOption("/Wired/Import/Mode/Solid/Tplgy", true);

    EXPECT_TRUE(Doc::setExportWires("Wired", true));
    EXPECT_EQ(wires->GetValue(), true);
    EXPECT_EQ(faces->GetValue(), false);
    EXPECT_EQ(solids->GetValue(), false);
    EXPECT_TRUE(Doc::setExportWires("Wired", false));
    EXPECT_EQ(wires->GetValue(), false);
}

TEST_F(Options, AKeptOptionIsFoundOnceRegisteredAndFollowsItsValue)
{
    const VEXARegisteredOption kept("/Other/Registered/Late");
    // Nothing else may register this path earlier, or the check for null fails. The lookup is
    // repeated on later calls, so an option registered after this object was made is still found.
    EXPECT_EQ(kept.get(), nullptr);
    VEXAOption* option = VEXAInternalOptionManager::AddOption("/Other/Registered/Late", 1);
    EXPECT_EQ(kept.get(), option);
    // Adding an option that exists changes the value of the registered one, so whoever kept it
    // sees 2 without asking for it again.
    VEXAInternalOptionManager::AddOption("/Other/Registered/Late", 2);
    EXPECT_EQ(VEXAOptionUtils::GetIntValue(kept.get()), 2);
}

} // namespace
