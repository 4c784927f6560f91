/*
 * Builds one IGES file that mixes many kinds of entity, and gives a fixture the ways to convert or
 * copy it and to compare what comes out. Both ways write to a staged file first and swap it in for
 * the output only after each earlier step has succeeded, so a failed run returns with the older
 * output untouched. expectTidyFolder judges success by whether the older content is gone, so that
 * content must be in place before a run; restoreOlderFile puts it back.
 */
#include "VariedFile.h"

#include "entities/iges_entity.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "host/Counts.h"
#include "host/StagedFile.h"
#include "host/Writer.h"
#include "support/Measure.h"
#include "support/Records.h"
#include "support/Shapes.h"

#include <filesystem>
#include <sstream>

namespace {

/// A square with a round hole, bounded in parameter space.
int addPiercedSquare(IgesFile& file, Entry entry)
{
    const int surface = addSquareFrom(file, 5, 0, 0, {.status = kDependent});
    // Makes a boundary from a curve in the surface's parameter space alone: the model space
    // pointer is 0, and the last field, 1, prefers the parameter curve.
    const auto boundary = [&](const Source& curve) {
        const int inParameters = file.add(curve(file), {.status = kParametric});
        return file.addChild(record(142, 0, surface, inParameters, 0, 1));
    };
    const int outer = boundary(chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
    // Centre (.5, .5) with start and end both at (.75, .5) gives a full circle of radius .25,
    // which stays inside the unit square of the outer boundary.
    const int hole = boundary(text("100,0,.5,.5,.75,.5,.75,.5;"));
    return file.add(record(144, surface, 1, 1, outer, hole), entry);
}

/// A disc that is bounded in model space.
int addDisc(IgesFile& file)
{
    // The plane is z = 7 and the rim is a full circle of radius 2 at the same height, so the
    // boundary lies on its surface. Change both heights together.
    const int plane = file.addChild("108,0,0,1,7,0,0,0,0,0;");
    const int rim = file.addChild("100,7,0,0,2,0,2,0;");
    return file.add(record(143, 0, plane, 1, file.addChild(record(141, 0, 1, plane, 1, rim, 1, 0))));
}

/// StagedFile::commit waits for the disk, which would take most of a sweep's time.
void replaceQuickly(const std::string& path, const host::StagedFile& staged)
{
    // Neither call takes an error code, so a failure throws; a path that does not exist is no
    // failure for remove.
    std::filesystem::remove(path);
    std::filesystem::rename(staged.path(), path);
}

} // namespace

IgesFile variedFile()
{
    IgesFile file;
    const int orange = file.addChild("314,100,50,0;");
    // A colour that is defined in the file is given as its negated DE, while a positive number, as
    // in the wire's 2, is one of the standard colours.
    addTetrahedronFrom(file, {1, 2, 3}, {.color = -orange});
    addDisc(file);
    file.add(revolved(text(line({1, 0, 0}, {2, 3, 0})))(file));
    file.add("116,9,9,9,0;");

    // The line ends at (1, 0, 9), where the spline starts, so the two form one connected wire.
    // Three poles of degree 2 need the six knots given.
    const int wire =
        file.add(composite({text(line({0, 0, 9}, {1, 0, 9})),
                            SplineRecord{2, {0, 0, 0, 1, 1, 1}, {{1, 0, 9}, {2, 0, 9}, {2, 1, 9}}}})(file),
                 {.color = 2});
    addGroup(file, {wire, addPiercedSquare(file, {.color = 3})}, {.form = 7});

    const Entry child{.status = kDependent};
    // Everything below the last instance is marked dependent, so the face is reached only through
    // two levels: the assembly places the part twice, and the last call places the assembly.
    const int part = addSubfigure(file, {addFaceFrom(file, 0, 0, 0, child)}, child);
    const int turn = file.addQuarterTurnAboutZ();
    const int assembly =
        addSubfigure(file,
                     {addInstance(file, part, {20, 0, 0}, 1, child),
                      addInstance(file, part, {30, 0, 0}, 2, {.matrix = turn, .status = kDependent})},
                     child, "PAIR");
    addInstance(file, assembly, {0, 40, 0}, 1, {.color = -orange});
    return file;
}

std::string summaryOf(const host::Model& model)
{
    // The numbers go through a stream with its default six significant digits, so 12.3456789
    // becomes 12.3457 and smaller differences do not show in a comparison.
    const host::Counts counts = host::countsOf(model);
    const Measures measures = measure(model);
    const auto isColoured = [](const host::Body& body) { return body.attributes->color.has_value(); };
    std::ostringstream summary;
    summary << counts.solids << " solids, " << counts.faces << " faces, " << counts.edges << " edges, "
            << counts.points << " points, " << counts.instances << " instances, " << model.groups.size()
            << " groups, " << std::count_if(model.bodies.begin(), model.bodies.end(), isColoured)
            << " coloured, area " << measures.area << ", length " << measures.wireLength;
    return summary.str();
}

host::Reading VariedFileTest::read() const
{
    // Only this processor keeps groups.
    return host::readModel(input, {.processor = "KORA"});
}

bool VariedFileTest::convert() const
{
    host::Reading reading = read();
    if (!reading.result.IsCompleteSuccess())
        return false;
    host::StagedFile staged(output);
    // The model is moved into the writer, so the reading must not be used for it afterwards.
    if (!host::writeModel(std::move(reading.model), staged.path()).result.IsCompleteSuccess())
        return false;
    replaceQuickly(output, staged);
    return true;
}

bool VariedFileTest::copy() const
{
    Entities entities;
    VEXAIgesHeaderInfo header;
    if (api_iges_read(VEXAFilePath(input), entities, &header) != iges::ReadResult::Success)
        return false;
    host::StagedFile staged(output);
    int written = 0;
    if (api_iges_write(staged.path().c_str(), entities, written) != iges::WriteResult::Success)
        return false;
    replaceQuickly(output, staged);
    return true;
}

void VariedFileTest::expectTidyFolder(bool succeeded) const
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        paths.push_back(entry.path());
    // The list must match exactly, in any order, so a missing output fails here just as a leftover
    // file does.
    EXPECT_THAT(paths, testing::UnorderedElementsAre(input, output));
    EXPECT_EQ(contentOf(output) != kOlderContent, succeeded);
}

void VariedFileTest::replace(const std::string& path, std::string_view content) const
{
    // Truncating a file, too, can wait for the disk.
    std::filesystem::remove(path);
    folder.write(path, content);
}

void VariedFileTest::restoreOlderFile() const
{
    if (contentOf(output) != kOlderContent)
        replace(output, kOlderContent);
}

std::string VariedFileTest::writtenEntities() const
{
    const std::string text = contentOf(output);
    // If the marker is absent, find gives npos, and the minimum turns that into the text's length:
    // the result is then empty, where substr alone would throw.
    return text.substr(std::min(text.size(), text.find("D      1")));
}
