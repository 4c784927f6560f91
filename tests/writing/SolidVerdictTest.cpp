// A closed solid that is written is judged from its entities where they tell its verdict, instead of having
// its topology built only to be dropped; where they do not, the import builds it. Building it is public
// (IGES_BodyTag::Preprocess), is done once, and answers false when it builds a solid: so a build after the
// import tells whether the judging left the topology unbuilt, and what the building then reports. Both
// must report the same, in the same order, and write the same file.

#include "Importing.h"
#include "file/Diagnostics.h"
#include "host/Reader.h"
#include "support/Corpus.h"
#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/VEXAWarningEvent.h"
#include "topology/IGES_BodyTag.h"

#include <algorithm>
#include <functional>

namespace importing {
namespace {

using host::Body;

/// What one write of a body's solid reported and wrote.
struct Outcome {
    /// What was reported after the solid's entities were made, until its body was done: the judging.
    Texts judged;
    /// Whether the judging gave a verdict, and left the topology unbuilt.
    bool decided = false;
    /// What building the topology after the import reported.
    Texts built;
    /// Every entity of the file: its type, status and parameters.
    Texts entities;
};

class SolidVerdict : public ImportTest {
protected:
    SolidVerdict()
        : listening_(VEXCEventBus::GetEventBus().Subscribe([this](const VEXCEvent& event) { note(event); }))
    {
        option("TranslateSolidAsSolid", true);
    }

    /// Writes the model's one body, once as the writer does and once with its topology built before the
    /// save, and expects the two to agree.
    Outcome expectAgreement()
    {
        const Outcome judged = writeOnce(false);
        const Outcome built = writeOnce(true);
        EXPECT_EQ(judged.judged, built.judged) << "the same import twice";
        if (built.decided) {
            EXPECT_EQ(built.built, judged.judged) << "the verdict and the building";
        }
        EXPECT_EQ(built.entities, judged.entities) << "the written files";
        EXPECT_THAT(judged.entities, testing::Contains(testing::StartsWith("186 "))) << "a solid";
        return built;
    }

private:
    Outcome writeOnce(bool build)
    {
        Outcome outcome;
        start();
        trace_.clear();
        judgingFrom_ = judgingTo_ = 0;
        EXPECT_EQ(import(), VEXAResult::Success);
        catchUp();
        outcome.judged.assign(trace_.begin() + static_cast<std::ptrdiff_t>(judgingFrom_),
                              trace_.begin() + static_cast<std::ptrdiff_t>(judgingTo_));
        if (build) {
            EXPECT_EQ(writer->GetNumberOfSolids(), 1);
            const std::size_t from = trace_.size();
            // The building answers true only when it was done before, by the import.
            for (const IGES_BodyTagHandle& body : writer->getSolids())
                outcome.decided = !body->Preprocess();
            catchUp();
            outcome.built.assign(trace_.begin() + static_cast<std::ptrdiff_t>(from), trace_.end());
        }
        for (const WrittenEntity& entity : save().entities)
            outcome.entities.push_back(std::to_string(entity.type) + " " + entity.status + " " + entity.text);
        return outcome;
    }

    /// Keeps the diagnostics, warnings and losses in the order in which they go out, and marks where the
    /// solid's entities are made (the end of the stage of its lumps) and where its body is done.
    void note(const VEXCEvent& event)
    {
        catchUp();
        if (const auto* loss = dynamic_cast<const iges::GeometryLostEvent*>(&event))
            trace_.push_back("lost " + std::to_string(loss->de) + ": " + loss->text);
        else if (const auto* warning = dynamic_cast<const VEXAWarningEvent*>(&event))
            trace_.push_back("warning: " + warning->GetText());
        else if (const auto* stage = dynamic_cast<const VEXAConversionStageEvent*>(&event);
                 stage && stage->IsFinished() && stage->GetStageName() == "Lump")
            judgingFrom_ = trace_.size();
        else if (const auto* item = dynamic_cast<const VEXAStartTranslateEntityEvent*>(&event);
                 item && item->stageName == "Body")
            judgingTo_ = trace_.size();
    }

    /// Adds the lines that went to the diagnostics sink since the last call.
    void catchUp()
    {
        const std::string& text = reports.diagnostics();
        for (std::size_t end; (end = text.find('\n', seen_)) != std::string::npos; seen_ = end + 1)
            trace_.push_back("diagnostic: " + text.substr(seen_, end - seen_));
    }

    Texts trace_;
    std::size_t seen_ = 0;
    std::size_t judgingFrom_ = 0;
    std::size_t judgingTo_ = 0;
    VEXCEventBus::Subscription listening_;
};

/// Runs the loop the other way round, along the same edges, with pcurves to match.
void reverseLoop(const Body& body, host::Face& face)
{
    const auto uvOf = [&](int vertex) {
        return face.surface->invert(body.vertices[static_cast<std::size_t>(vertex)]);
    };
    host::SmallList<host::Coedge>& coedges = face.loops[0].coedges;
    std::ranges::reverse(coedges);
    for (host::Coedge& coedge : coedges) {
        coedge.forward = !coedge.forward;
        const host::Edge& edge = body.edges[static_cast<std::size_t>(coedge.edge)];
        const VEXAPoint2D from = uvOf(coedge.forward ? edge.start : edge.end);
        const VEXAPoint2D to = uvOf(coedge.forward ? edge.end : edge.start);
        const double points[] = {from.x(), from.y(), to.x(), to.y()};
        const double breaks[] = {0, 1};
        const int multiplicities[] = {2, 2};
        coedge.pcurve = {1, 2, points, 2, breaks, multiplicities, nullptr, false};
    }
}

host::Face& faceOf(Body& body, std::size_t index)
{
    return body.lumps[0].shells[0].faces[index];
}

TEST_F(SolidVerdict, AgreesWithBuildingTheTopologyOfCraftedSolids)
{
    // `decided` says whether the entities tell the verdict: else the row reaches only the building.
    const struct {
        const char* name;
        std::function<void(Body&)> shape;
        bool decided;
    } cases[] = {
        {"a tetrahedron", [](Body&) {}, true},
        {"with a void",
         [](Body& body) {
             body.lumps[0].shells.push_back(tetrahedron(body, {0.2, 0.2, 0.2}, 0.1));
             body.lumps[0].shells[1].forward = false;
         },
         true},
        {"reversed faces whose loops run about the face's normal",
         [](Body& body) { faceOf(body, 1).forward = faceOf(body, 2).forward = false; }, true},
        {"reversed faces whose loops run about the surface's normal",
         [](Body& body) {
             for (const std::size_t index : {1, 2}) {
                 faceOf(body, index).forward = false;
                 reverseLoop(body, faceOf(body, index));
             }
         },
         true},
        {"one reversed face of each kind",
         [](Body& body) {
             faceOf(body, 1).forward = faceOf(body, 2).forward = false;
             reverseLoop(body, faceOf(body, 2));
         },
         false},
        {"a forward face whose loop runs the other way",
         [](Body& body) { reverseLoop(body, faceOf(body, 0)); }, false},
        {"an edge used twice the same way",
         [](Body& body) { faceOf(body, 3).loops[0].coedges[0].forward ^= true; }, false},
        {"a face whose surface fails", [](Body& body) { faceOf(body, 3).surface = degenerateNet(); }, true},
        {"two faces whose surfaces fail",
         [](Body& body) { faceOf(body, 0).surface = faceOf(body, 3).surface = degenerateNet(); }, true},
        {"every face fails",
         [](Body& body) {
             for (host::Face& face : body.lumps[0].shells[0].faces)
                 face.surface = degenerateNet();
         },
         true},
        {"a failing surface on a reversed face whose loop is turned",
         [](Body& body) {
             faceOf(body, 1).forward = false;
             reverseLoop(body, faceOf(body, 1));
             faceOf(body, 1).surface = degenerateNet();
         },
         true},
        {"a failing face in the void",
         [](Body& body) {
             body.lumps[0].shells.push_back(tetrahedron(body, {0.2, 0.2, 0.2}, 0.1));
             body.lumps[0].shells[1].forward = false;
             body.lumps[0].shells[1].faces[2].surface = degenerateNet();
         },
         true},
        {"a failing face in the second lump, which neither looks at",
         [](Body& body) {
             body.lumps.push_back({{tetrahedron(body, {5, 0, 0})}});
             body.lumps[1].shells[0].faces[0].surface = degenerateNet();
         },
         true},
    };
    for (const auto& [name, shape, decided] : cases) {
        SCOPED_TRACE(name);
        Body& body = (model.bodies = {solidAt({1, 2, 3})})[0];
        shape(body);
        // Written in millimetres, so that the tags move the entities where they are built.
        model.unit = VEXAUnit::Centimeter;
        EXPECT_EQ(expectAgreement().decided, decided);
    }
}

TEST_F(SolidVerdict, AgreesWithBuildingTheTopologyOfTheCorpusSolids)
{
    SKIP_WITHOUT_CORPUS();
    int decided = 0;
    for (const std::string& file : corpusFiles()) {
        const host::Model read = host::readModel(corpusPath(file)).model;
        std::vector<Body> bodies = read.bodies;
        for (const host::Definition& definition : read.definitions)
            bodies.insert(bodies.end(), definition.bodies.begin(), definition.bodies.end());
        for (std::size_t index = 0; index < bodies.size(); ++index) {
            if (bodies[index].lumps.empty())
                continue;
            SCOPED_TRACE(file + ", body " + std::to_string(index));
            // The solid alone, so that all that is reported after its lumps is its verdict.
            Body& body = (model.bodies = {std::move(bodies[index])})[0];
            body.sheets.clear();
            body.wire.clear();
            body.points.clear();
            model.unit = read.unit;
            decided += expectAgreement().decided ? 1 : 0;
        }
    }
    EXPECT_GT(decided, 0) << "no solid of the corpus reaches the verdict";
}

} // namespace
} // namespace importing
