#include "support/Corpus.h"
#include "support/LibraryTest.h"
#include "support/RoundTrip.h"

namespace {

class CorpusWithSolidsAsFaces : public LibraryTest, public testing::WithParamInterface<Settings> {};

TEST_P(CorpusWithSolidsAsFaces, ConvertsToFilesThatAgreeWithAnIndependentReader)
{
    SKIP_WITHOUT_CORPUS();
    expectCorpusToConvert(GetParam(), /*solidsKept=*/false);
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

const std::string kAsSheets = "TranslateSolidAsSheets=true";

INSTANTIATE_TEST_SUITE_P(Options, CorpusWithSolidsAsFaces,
                         testing::Values(Settings{kAsSheets},
                                         Settings{kAsSheets, "TranslateSheetsAsBoundedSurface=true"},
                                         Settings{kAsSheets, "TrimCurveWritePreference=4"},
                                         Settings{"Flavor=3"}));

} // namespace
