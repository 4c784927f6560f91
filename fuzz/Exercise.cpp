/*
 * Sends one input through the library on two roads and collects the faults and the written files.
 * The input is first stored in a scratch folder, and its options are picked out of its text. Each
 * road then reads that file, works on the result, writes out.igs and reads it back: the first with
 * bare entities, written once as read and once moved, the second with the host's model. The
 * library keeps global state, so it is reset around each road, and an exception ends just the road
 * it came from.
 */
#include "Exercise.h"

#include "ModelCheck.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_xform_124.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "host/Annotations.h"
#include "host/Counts.h"
#include "host/Reader.h"
#include "host/Writer.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Reading.h"
#include "support/WellFormed.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/brep/Gk_Envelope.h"
#include "topology/IGES_BodyTag.h"
#include "topology/Iges_SolidBody.h"

#include <algorithm>

namespace fuzz {
namespace {

constexpr std::size_t kTextColumns = 72;

host::Options optionsIn(std::string_view input, std::string_view mark,
                        std::span<const iges::HostOption> known)
{
    host::Options options;
    // The setting keeps the blank that ends the mark, as in " Healing=true", and parse() gets it
    // without. A mark with nothing after it loses that blank to the trimming, so its setting is
    // empty and is skipped.
    for (std::size_t at = 0; (at = input.find(mark, at)) != input.npos; at += mark.size()) {
        const std::string_view line = input.substr(at, kTextColumns);
        const std::string_view setting =
            line.substr(0, line.find_last_not_of(' ') + 1).substr(mark.size() - 1);
        // An input must not choose where files are made.
        if (setting.empty() || setting.starts_with(" TempDirectory"))
            continue;
        try {
            options.parse(known, setting.substr(1));
        } catch (const std::invalid_argument&) {
            // A damaged line chooses nothing.
        }
    }
    return options;
}

void require(bool condition, const std::string& fault)
{
    if (!condition)
        throw std::runtime_error(fault);
}

/// A turn, a mirror, a scale and a shift at once.
VEXAMorph3D someMorph()
{
    // The columns are perpendicular and of length 1, as 0.36 + 0.64 = 1, and their determinant is
    // -1, which makes the mirror.
    return VEXAMorph3D(VEXAAffine3D::FromColumns({0.6, 0, -0.8}, {0, -1, 0}, {0.8, 0, 0.6}), {1, 2, 3}, 2.5);
}

/// Makes a body of each entity, as a user of the topology would, and uses what the host's road does not.
void buildBodies(const iges_entityHandle& entity, VEXAHashList<iges_entityHandle>& met)
{
    // An entity met before is passed over, so shared ones are built once and a cycle of references
    // comes to an end.
    if (!entity || !met.insert(entity))
        return;
    // An instance stands for its definition, and no body is made of the instance itself. A
    // collection below is different: its members are built first, then the collection too.
    if (const auto instance = vexa::handle_cast<iges_subfiginst_408>(entity))
        return buildBodies(instance->get_subfigdef(), met);
    if (const auto collection = vexa::handle_cast<iges::Collection>(entity))
        for (const auto& member : collection->members())
            buildBodies(member, met);

    const auto body = vexa::make<IGES_BodyTag>(entity, false);
    body->Preprocess();
    if (body->solidPart())
        body->solidPart()->refineTopology();
    body->apply(someMorph());
    // The box is not looked at. Computing it is the exercise.
    VEXABox3D box;
    (void)body->getEnvelope()->GetBoundingBox(box);
}

class Run {
public:
    // The input's text is needed during construction alone, as the roads read the stored file.
    explicit Run(std::string_view input)
        : inputPath_(folder().write("in.igs", input)),
          readOptions_(optionsIn(input, kReadOption, iges::readOptions())),
          writeOptions_(optionsIn(input, kWriteOption, iges::writeOptions()))
    {}

    Outcome takeEveryRoad()
    {
        take("entities", &Run::throughEntities);
        take("model", &Run::throughModel);
        // Moves the outcome away, so a Run serves for one call.
        return std::move(outcome_);
    }

private:
    static const ScratchFolder& folder()
    {
        // One folder serves the whole process, and each Run overwrites the same file names in it,
        // so two must not overlap.
        static const ScratchFolder scratch;
        return scratch;
    }

    // Turns whatever the road throws into a line with the road's name before it, such as "model:
    // an edge is not finite".
    void take(const char* name, void (Run::*road)())
    {
        resetLibrary();
        const Reports unheard;
        try {
            (this->*road)();
        } catch (const std::exception& fault) {
            outcome_.faults.push_back(std::string(name) + ": " + fault.what());
        } catch (...) {
            outcome_.faults.push_back(std::string(name) + ": an exception of an unknown kind");
        }
        resetLibrary();
    }

    void checkWrittenFile(Origin origin)
    {
        // The file joins the outcome before the verdict, so a malformed one is kept there as well.
        const testing::AssertionResult verdict =
            isWellFormed(outcome_.written.emplace_back(contentOf(outputPath_)), origin);
        require(verdict, std::string("the written file is malformed:") + verdict.message());
    }

    // The library may refuse to write, which is no fault. Once it reports success, the file has to
    // be well formed and readable.
    void writeAndReadAgain(const Entities& entities)
    {
        int count = 0;
        if (api_iges_write(outputPath_.c_str(), entities, count) != iges::WriteResult::Success)
            return;
        checkWrittenFile(Origin::Damaged);
        Entities again;
        require(api_iges_read(outputPath_, again, nullptr) == iges::ReadResult::Success,
                "the written file cannot be read");
    }

    void throughEntities()
    {
        iges_options::ir_read_Dimension = iges_options::ir_read_FreeText = 1;
        // The lookup relies on the names coming from this same list, through optionsIn. Options
        // without an apply function are skipped.
        for (const auto& [name, value] : readOptions_.values)
            if (const auto option = std::ranges::find(iges::readOptions(), name, &iges::HostOption::name);
                option->apply)
                option->apply(value);
        const host::AnnotationCollector annotations;

        iges_scan_infoHandle types;
        int independent = 0;
        (void)api_iges_scan_file(inputPath_.c_str(), types, independent);
        Entities entities;
        VEXAIgesHeaderInfo header;
        if (api_iges_read(inputPath_, entities, &header) != iges::ReadResult::Success)
            return;

        // Shared by the whole loop, so an entity reached from several others is still built once.
        VEXAHashList<iges_entityHandle> met;
        for (const iges_entityHandle& entity : entities) {
            buildBodies(entity, met);
            entity->set_root(true);
        }
        // Header and unit are library settings, so they are put in place before the first write
        // and hold for the second.
        api_iges_define_header(header);
        iges_options::set_iw_write_unit(iges::effectiveUnitsFlag(header));
        writeAndReadAgain(entities);

        // The second round overwrites out.igs, whose first content is already in the outcome.
        for (const iges_entityHandle& entity : entities) {
            entity->apply(iges_xform_124(someMorph()));
            entity->apply();
        }
        writeAndReadAgain(entities);
    }

    void throughModel()
    {
        host::Reading reading = host::readModel(inputPath_, readOptions_);
        if (reading.result.IsFailure())
            return;
        // Has to come before the write, which moves the model away. It throws at bad geometry, so
        // what is written has passed the check.
        check(reading.model);
        (void)host::countsOf(reading.model);

        const VEXAResult result =
            host::writeModel(std::move(reading.model), outputPath_, writeOptions_).result;
        // Ending here keeps an out.igs left by the entities road from being taken for this road's
        // result.
        if (result.IsFailure() || result == VEXAResult::Empty)
            return;
        checkWrittenFile(Origin::Sound);
        const host::Reading again = host::readModel(outputPath_);
        require(again.result.IsSuccess(), "the written file cannot be read");
        check(again.model);
    }

    const std::string inputPath_;
    const std::string outputPath_ = folder().path("out.igs");
    const host::Options readOptions_;
    const host::Options writeOptions_;
    Outcome outcome_;
};

} // namespace

Outcome exercise(std::string_view input)
{
    return Run(input).takeEveryRoad();
}

} // namespace fuzz
