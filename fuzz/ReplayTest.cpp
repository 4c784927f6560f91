/*
 * Replays each file in the findings folder as a test of its own that expects no faults, and checks
 * on the generated seeds that most mutants still come out written.
 */
#include "Exercise.h"
#include "Mutator.h"
#include "Seeds.h"
#include "support/Files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

using testing::IsEmpty;

namespace {

const std::filesystem::path kFindings = "fuzz/findings";

// The set sorts the names, since the iterator gives them in no specified order.
std::set<std::string> namesOfFindings()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kFindings))
        names.insert(entry.path().filename());
    return names;
}

class Finding : public testing::TestWithParam<std::string> {};

TEST_P(Finding, StaysMended)
{
    EXPECT_THAT(fuzz::exercise(contentOf(kFindings / GetParam())).faults, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fuzzing, Finding, testing::ValuesIn(namesOfFindings()));

// A mutator that spoiled the frame would find nothing, and nobody would notice.
TEST(Fuzzing, MostMutantsDifferFromTheirSeedAndGetAsFarAsWriting)
{
    unsigned mutants = 0, useful = 0;
    for (const std::string& seed : fuzz::generatedSeeds()) {
        EXPECT_THAT(fuzz::exercise(seed).faults, IsEmpty()) << seed;
        const std::string mutant = fuzz::mutate(seed, ++mutants);
        useful += mutant != seed && !fuzz::exercise(mutant).written.empty();
    }
    // Strictly more than half: of 41 mutants 21 must be useful, as 41 / 2 is 20. Without seeds it
    // fails too, since 0 is not above 0.
    EXPECT_GT(useful, mutants / 2);
}

} // namespace
