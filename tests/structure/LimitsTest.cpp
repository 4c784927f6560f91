#include "Placed.h"

#include "document/IGES_OptionDoc.h"
#include "entities/iges_subfiginst_408.h"

using testing::HasSubstr;

namespace {

/// Small files that ask for unbounded work. Each also holds a line, which must still be read.
struct Limits : LibraryTest {
    void expectCutWith(const char* report)
    {
        const int sound = file.add(lineFrom(5, 5, 5));
        const Entities entities = readEntities(file);
        EXPECT_THAT(desOf(entities), testing::Contains(sound));
        EXPECT_THAT(reports.diagnostics(), HasSubstr(report));
        for (const iges_entityHandle& entity : entities)
            entity->apply(quarterTurn());
        writeEntities(entities);
    }

    /// Definitions that each place the one before so many times; gives the outermost.
    int addLevels(int levels, int instances)
    {
        int definition = file.addChild(definitionOf({leaf}));
        for (int level = 0; level < levels; ++level) {
            std::vector<int> members;
            for (int i = 0; i < instances; ++i)
                members.push_back(file.addChild(instanceOf(definition)));
            definition = file.addChild(definitionOf(members));
        }
        return definition;
    }

    IgesFile file;
    const int leaf = file.addChild(lineFrom(0, 0, 0));
};

TEST_F(Limits, DefinitionsThatContainEachOther)
{
    const int first = file.nextDE();
    file.addChild(definitionOf({first + 2, leaf}));
    file.addChild(instanceOf(first + 4));
    file.addChild(definitionOf({first + 6, first + 8}));
    file.addChild(instanceOf(first));
    file.addChild(instanceOf(first + 4));
    file.add(instanceOf(first));
    expectCutWith("instance of itself");
}

TEST_F(Limits, DeepNestingThatIsReadFromTheInsideOut)
{
    file.add(instanceOf(addLevels(2000, 1)));
    expectCutWith("nested too deeply");
}

TEST_F(Limits, DefinitionsThatDoubleAtEveryLevel)
{
    file.add(instanceOf(addLevels(50, 2)));
    expectCutWith("too many instances");
}

TEST_F(Limits, ManyInstancesOfALargeDefinition)
{
    const int definition = addLevels(18, 2);
    for (int i = 0; i < 100; ++i)
        file.add(instanceOf(definition));
    expectCutWith("too many subfigure instances");
}

TEST_F(Limits, GroupsThatDoubleAtEveryLevel)
{
    IGES_OptionDoc::setReadProcessor("KORA");
    int group = leaf;
    for (int level = 0; level < 50; ++level)
        group = file.addChild(groupOf({group, group}), {.form = 7});
    expectCutWith("repeated too often");
}

TEST_F(Limits, HugeArrays)
{
    const int definition = addLevels(0, 0);
    file.add(record(412, definition, 1, 0, 0, 0, 65536, 65536, 1, 1, 0, 0));
    file.add(record(414, definition, 3, 0, 0, 0, 1, 1e308, 1e308, 0));
    for (int i = 0; i < 1000; ++i)
        file.add(record(414, definition, 900000, 0, 0, 0, 1, 0, 1, 1, 0, 1));
    expectCutWith("too many positions");
}

} // namespace
