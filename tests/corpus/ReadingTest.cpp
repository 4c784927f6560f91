#include "host/Reader.h"
#include "support/Corpus.h"
#include "support/LibraryTest.h"
#include "support/MeasuredCorpus.h"

namespace {

using CorpusReading = LibraryTest;

TEST_F(CorpusReading, TheHostsModelAgreesWithAnIndependentReader)
{
    SKIP_WITHOUT_CORPUS();
    for (const std::string& file : corpusFiles()) {
        SCOPED_TRACE(file);
        reports.clear();
        const host::Reading reading = host::readModel(corpusPath(file));
        EXPECT_TRUE(reading.result.IsSuccess());
        EXPECT_THAT(reports.lostDEs, testing::IsEmpty());
        expectAgreement(file, measure(reading.model));
    }
}

} // namespace
