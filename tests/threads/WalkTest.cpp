// Run under ThreadSanitizer too, which finds the races that these comparisons would miss.

#include "document/IGES_DocumentTag.h"
#include "host/BodyReader.h"
#include "support/Corpus.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Shapes.h"

#include <atomic>
#include <thread>

namespace {

/// Enough of a body's topology, geometry and attributes to tell two walks apart.
std::vector<double> fingerprintOf(const host::Body& body)
{
    std::vector<double> numbers;
    const auto add = [&](const VEXAPoint3D& point) {
        numbers.insert(numbers.end(), {point.x(), point.y(), point.z()});
    };
    for (const host::Edge& edge : body.edges) {
        // An edge without a curve still adds three numbers, so the entries after it keep their
        // places.
        add(edge.curve ? edge.curve->eval(edge.domain.middle()) : VEXAPoint3D());
        numbers.insert(numbers.end(), {1.0 * edge.start, 1.0 * edge.attributes->lineWeight.value_or(-1)});
    }
    // Sheets are read only when there is no lump, and of the lumps only the first is read.
    for (const host::Shell& shell : body.lumps.empty() ? body.sheets : body.lumps[0].shells)
        for (const host::Face& face : shell.faces)
            add(face.surface->eval(face.span.at(0.3, 0.6)));
    return numbers;
}

/// Workers take bodies as they come, while the main thread performs what they have queued.
std::vector<std::vector<double>> walk(const std::string& path, int workerCount)
{
    const auto document = vexa::make<IGES_DocumentTag>(true, false);
    document->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
    auto& brep = *document->Acquire<VEXABRepExporter>(VEXARepType::BRep);
    int count = 0;
    EXPECT_TRUE(brep.DoPreProcess().IsSuccess() && brep.GetNumberOfBodies(count).IsSuccess());

    // Sized before the workers start, so each writes to elements of its own and nothing is
    // reallocated under the others.
    std::vector<std::vector<double>> fingerprints(count);
    std::vector<VEXAGeometryExporter*> geometry(workerCount);
    // The count of working threads starts full and not at zero, so the main loop cannot end before
    // slow threads have begun.
    std::atomic<int> next = 0, working = workerCount;
    std::vector<std::jthread> workers;
    for (VEXAGeometryExporter*& own : geometry) {
        workers.emplace_back([&] {
            EXPECT_TRUE(brep.GetGeometryExporter(own).IsSuccess());
            // Each index is drawn by one worker only. A body that cannot be fetched leaves its
            // fingerprint empty, which the first test looks for.
            for (int index = next++; index < count; index = next++)
                if (VEXAIdentifier body; brep.GetBodyAt(index, body).IsSuccess())
                    fingerprints[index] = fingerprintOf(host::readBody(brep, body));
            --working;
        });
    }
    for (bool last = false; !last; std::this_thread::yield()) {
        // Read before the queue is processed, so one more pass follows the end of the last worker
        // and serves what it queued just before. Reading it afterwards could leave such a request
        // undone.
        last = working == 0;
        EXPECT_TRUE(brep.ProcessQueuedRequests().IsSuccess());
    }
    // All workers must have been given the same exporter.
    EXPECT_THAT(geometry, testing::Each(geometry[0]));
    return fingerprints;
}

using Threads = LibraryTest;

TEST_F(Threads, BodiesThatShareEntitiesGiveWhatTheyGiveOnOneThread)
{
    IgesFile file;
    // The square, spline, line, crossing and axis are written once and used by all 25 repeats, so
    // several workers may read them at the same time.
    const int square = addSquareFrom(file, 0, 0, 0, {.color = 2, .status = kDependent});
    const int spline = file.addChild("126,3,3,0,0,1,0,0,0,0,0,1,1,1,1,1,1,1,1,0,0,1,0,0,1,2,1,1,3,0,1,0,1;");
    const int line = addLineFrom(file, 0, 0, 0, {.status = kDependent});
    const int crossing = file.addChild("100,0,0,0,2,0,-2,0;");
    const int axis = file.addChild("110,1,0,0,1,1,0;");
    constexpr int repeats = 25;
    for (int i = 0; i < repeats; ++i) {
        file.add(record(144, square, 0, 0, 0));
        file.add(record(102, 2, line, spline), {.font = 1 + i % 5, .weight = 1 + i});
        file.add(record(122, spline, 0, 5, i));
        file.add(record(120, axis, crossing, 0, 3));
        addTetrahedronFrom(file, {0, 0, 2.0 * i});
    }
    const ScratchFolder folder;
    const std::string path = folder.write("shared.igs", file.text());

    const auto alone = walk(path, 1);
    // Each repeat adds five bodies, 125 in all. Two walks that both found nothing would also
    // compare equal, hence the check that no fingerprint is empty.
    ASSERT_THAT(alone, testing::SizeIs(5 * repeats));
    EXPECT_THAT(alone, testing::Each(testing::Not(testing::IsEmpty())));
    EXPECT_EQ(walk(path, 4), alone);
}

TEST_F(Threads, RealFilesGiveWhatTheyGiveOnOneThread)
{
    SKIP_WITHOUT_CORPUS();
    // A failure names the file and leaves out the long lists of numbers.
    for (const char* name : {"real/hammer.igs", "real/rounded-cube.igs", "real/bounded-box.igs"})
        EXPECT_TRUE(walk(corpusPath(name), 4) == walk(corpusPath(name), 1)) << name;
}

} // namespace
