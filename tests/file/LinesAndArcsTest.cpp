#include "entities/iges_arc_100.h"
#include "entities/iges_color_314.h"
#include "entities/iges_entity_attribs.h"
#include "entities/iges_line_110.h"
#include "entities/iges_xform_124.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"
#include "support/WellFormed.h"

using namespace testing;

namespace {

using LinesAndArcs = LibraryTest;

TEST_F(LinesAndArcs, SurviveARoundTripWithTheirMatricesColoursAndAttributes)
{
    IgesFile file;
    const int matrix = file.addQuarterTurnAboutZ(5, 6, 7.5);
    const int color = file.add("314,10.,20.5,30.,4HS,;d;");
    file.add("110,1.5,2.,3.,4.,5.,6.25;",
             {.matrix = matrix, .color = -color, .label = "EDGE", .level = 7, .font = 2, .weight = 3});
    file.add("100,0.5,1.,1.,3.,1.,1.,3.;", {.matrix = matrix, .color = -color});

    const std::string first = writeEntities(readEntities(file));
    const WrittenFile written(first);
    ASSERT_THAT(written.types(), ElementsAre(124, 314, 110, 124, 314, 100));
    EXPECT_EQ(written.at(1).text, "124,0.,-1.,0.,5.,1.,0.,0.,6.,0.,0.,1.,7.5;");
    EXPECT_EQ(written.at(3).text, "314,10.,20.5,30.,4HS,;d;");
    EXPECT_THAT(written.at(5),
                FieldsAre(5, 110, 0, 1, -3, 7, 2, 3, "00000001", "    EDGE", "110,1.5,2.,3.,4.,5.,6.25;", _));
    EXPECT_THAT(written.at(11), FieldsAre(11, 100, 0, 7, -9, 0, 0, 0, "00000001", "        ",
                                          "100,0.5,1.,1.,3.,1.,1.,3.;", _));

    const std::string second = writeEntities(readEntities(first));
    const auto afterGlobalSection = [](const std::string& text) {
        return text.substr(text.find("D      1") - 72);
    };
    EXPECT_EQ(afterGlobalSection(second), afterGlobalSection(first));
    EXPECT_THAT(reports.problemIds(), IsEmpty());
}

} // namespace
