/*
 * Runs each corpus file through the reader and expects bodies without lost entities, warnings or
 * geometric faults. The entities are gathered into bodies first, then preprocessed, and only then
 * are the shared reports and the faults of each body judged, with one tolerance for the whole
 * file. Without a corpus there are no cases, and the last test says so by being skipped.
 */
#include "support/Corpus.h"
#include "Bodies.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_subfiginst_408.h"
#include "file/IGES_Def.h"
#include "file/iges_api.h"

namespace {

/// Each entity that a body can take, once, from among the roots and all that they hold.
void gather(const iges_entityHandle& entity, VEXAHashList<iges_entityHandle>& met,
            std::vector<IGES_BodyTagHandle>& bodies)
{
    // Marking an entity before descending gives a shared member one body and ends the recursion if
    // entities refer to each other in a ring.
    if (!entity || !met.insert(entity))
        return;
    // Several instances of one definition lead to the same entity, so its bodies are taken once,
    // and no placement of the instance is applied.
    if (const auto instance = vexa::handle_cast<iges_subfiginst_408>(entity))
        return gather(instance->get_subfigdef(), met, bodies);
    // There is no return here: the collection itself is also offered as a body below, and
    // isEmpty() decides whether it stays.
    if (const auto collection = vexa::handle_cast<iges::Collection>(entity))
        for (const auto& member : collection->members())
            gather(member, met, bodies);
    if (const auto body = vexa::make<IGES_BodyTag>(entity, false); !body->isEmpty())
        bodies.push_back(body);
}

// Diagonal of the box around the edges' start vertices; a curve that bulges beyond them adds
// nothing. A size of 500 makes the caller's share of the tolerance 1e-5 * 500 = 0.005.
double sizeOf(const std::vector<IGES_BodyTagHandle>& bodies)
{
    VEXABox3D box;
    const auto add = [&](const auto& edges) {
        for (const auto& edge : edges)
            box.extend(edge->getStartVertex()->getPoint().value());
    };
    for (const auto& body : bodies) {
        add(body->getWireEdges());
        for (const auto& face : facesOf(*body))
            add(face->getEdges());
    }
    return box.diagonal();
}

class CorpusBodies : public LibraryTest, public testing::WithParamInterface<std::string> {};
// GoogleTest reports a parameterized suite that gets no values as a failure, which a run without
// the corpus would trigger.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusBodies);

TEST_P(CorpusBodies, AreSound)
{
    Entities roots;
    VEXAIgesHeaderInfo header;
    ASSERT_EQ(api_iges_read(VEXAFilePath(corpusPath(GetParam())), roots, &header), 1);
    std::vector<IGES_BodyTagHandle> bodies;
    {
        VEXAHashList<iges_entityHandle> met;
        // Emptying the roots, and ending the scope of the set, leaves neither of them holding
        // entities while the bodies are preprocessed.
        for (const auto& root : std::exchange(roots, {}))
            gather(root, met, bodies);
    }
    // Drops what reading and gathering reported, so that the expectations below cover
    // preprocessing alone.
    reports.clear();
    for (const auto& body : bodies)
        body->Preprocess();
    EXPECT_THAT(reports.lostDEs, IsEmpty()) << reports.diagnostics();
    EXPECT_THAT(reports.warnings, IsEmpty());

    // Few writers keep to the resolution that they state, so the reader has a tolerance of its own.
    const double tolerance = std::max({header.GetResolution(), IGES_Def::tolerance, 1e-5 * sizeOf(bodies)});
    for (const auto& body : bodies) {
        std::vector<std::string> faults = faultsOf(*body, tolerance);
        // This file's only boundary is a spline of a few cubics that strays from the surface by 0.001 inch.
        if (GetParam() == "standard/144-000.igs")
            std::erase_if(faults, [](const auto& fault) {
                return fault.starts_with("DE 9: an edge leaves its surface");
            });
        EXPECT_THAT(faults, IsEmpty()) << tolerance;
        // Equal counts show that no face of the shell was dropped or split in two.
        if (const auto solid = vexa::handle_cast<iges_msbo_186>(body->getIGESEntityForAttribsQuery())) {
            EXPECT_TRUE(body->IsTopologyBody());
            EXPECT_EQ(body->getLumpAt(0)->getShellAt(0)->getNumberOfFaces(),
                      solid->GetShell()->no_of_faces());
        }
    }
    if (GetParam().ends_with("-solid.igs") || GetParam() == "real/channel.igs") {
        EXPECT_TRUE(std::ranges::any_of(bodies, [](const auto& body) { return body->IsTopologyBody(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(, CorpusBodies,
                         testing::ValuesIn(haveCorpus() ? corpusFiles() : std::vector<std::string>()));

TEST(Corpus, IsThere)
{
    SKIP_WITHOUT_CORPUS();
    EXPECT_THAT(corpusFiles(), testing::Contains("real/channel.igs"));
}

} // namespace
