// The corpus through the convert command. The variants are spread over programs that run side by side.

#include "support/Corpus.h"
#include "support/LibraryTest.h"
#include "support/RoundTrip.h"

namespace {

class CorpusWithSolidsKept : public LibraryTest, public testing::WithParamInterface<Settings> {};

TEST_P(CorpusWithSolidsKept, ConvertsToFilesThatAgreeWithAnIndependentReader)
{
    SKIP_WITHOUT_CORPUS();
    expectCorpusToConvert(GetParam(), /*solidsKept=*/true);
    EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, CorpusWithSolidsKept,
    testing::Values(Settings{}, Settings{"ConvertAnalyticalSurfacesAndCurvesToSpline=true"},
                    Settings{"WriteUnit=INCH", "TrimCurveWritePreference=1", "2DCurvePreference=1"}));

} // namespace
