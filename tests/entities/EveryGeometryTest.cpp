/*
 * Puts the samples of everyGeometry() through moving, cloning, copying, writing and reading back,
 * then rewrites the geometry of the corpus files. Where an entity lies is judged by
 * placedPoints(), so those tests compare lists of points rather than fields. Expected lists come
 * from points taken before the entity is changed, hence the order of reading, measuring and moving
 * matters. The test of unchanged writing compares parameter values instead.
 */
#include "GeometryTest.h"

#include "entities/iges_curve.h"
#include "file/iges_options.h"
#include "support/Corpus.h"
#include "support/Files.h"

#include <map>

namespace {

// Must be the turn that addQuarterTurnAboutZ() puts in the file: (1, 2, 3) goes to (-2, 1, 3)
// before the shift is added.
const VEXAAffine3D kQuarterTurnAboutZ = VEXAAffine3D::FromColumns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
const VEXAAffine3D kTurnAboutX = VEXAAffine3D::FromColumns({1, 0, 0}, {0, 0.6, 0.8}, {0, -0.8, 0.6});
// Swaps x and z, so the determinant is -1 and the sense of rotation is reversed.
const VEXAAffine3D kMirror = VEXAAffine3D::FromColumns({0, 0, 1}, {0, 1, 0}, {1, 0, 0});

const std::pair<const char*, VEXAMorph3D> kMoves[] = {
    {"rotation", VEXAMorph3D(kTurnAboutX, {1, -2, 3})},
    {"mirror", VEXAMorph3D(kMirror, {0, 5, 0})},
    {"change of unit", VEXAMorph3D::scaling(2.5)},
    {"scaled rotation", VEXAMorph3D(kTurnAboutX, {1, -2, 3}, 0.5)},
};

class EveryGeometry : public LibraryTest {
protected:
    EveryGeometry() { iges_options::ir_read_UnboundPlnBnd = 100; }
};

void checkPlacement(const Sample& sample, bool hasOwnMatrix, const VEXAMorph3D& move)
{
    // The two entities share their children.
    IgesFile file;
    const std::string parameters = sample.build(file);
    const int matrix = hasOwnMatrix ? file.addQuarterTurnAboutZ(10, 20, 30) : 0;
    // The same parameter text points to the same child entries. Having no matrix, the neighbour
    // also supplies the reference points for the entity.
    const int neighbourDE = file.add(parameters, {.form = sample.form});
    const int de = file.add(parameters, {.form = sample.form, .matrix = matrix});
    ScannedFile scanned(file);
    const iges_entityHandle neighbour = readUnconverted(scanned, neighbourDE);
    const Points unmoved = placedPoints(neighbour);
    const iges_entityHandle entity = readUnconverted(scanned, de);
    ASSERT_TRUE(entity->is_Valid());
    scanned.scan.releaseEntries();

    // The entity's own matrix acts first and the move is laid over it, so the reference takes the
    // quarter turn before it takes the move.
    const Points before =
        hasOwnMatrix ? mapped(VEXAMorph3D(kQuarterTurnAboutZ, {10, 20, 30}), unmoved) : unmoved;
    EXPECT_TRUE(areTheSame(placedPoints(entity), before)) << "as read";

    // Cloned before the first move, so the twin must still lie at the old place after the entity
    // has moved twice.
    const iges_entityHandle twin = entity->clone();
    entity->apply(iges_xform_124(move));
    EXPECT_TRUE(areTheSame(placedPoints(entity), mapped(move, before))) << "moved";
    // By now it alone holds its children, and moves them in place.
    entity->apply(iges_xform_124(move));
    // With the change of unit, two moves scale by 2.5 * 2.5 = 6.25.
    const Points after = mapped(move, mapped(move, before));
    EXPECT_TRUE(areTheSame(placedPoints(entity), after)) << "moved again";
    EXPECT_TRUE(areTheSame(placedPoints(readLast(writeAlone(entity))), after, 1e-7)) << "written";

    EXPECT_TRUE(areTheSame(placedPoints(neighbour), unmoved)) << "the neighbour";
    twin->apply();
    EXPECT_TRUE(areTheSame(placedPoints(twin), before)) << "the twin, its matrix baked";
}

TEST_F(EveryGeometry, MovesOnceAfterItsOwnMatrixAndLeavesItsNeighboursAlone)
{
    for (const Sample& sample : everyGeometry())
        for (const bool hasOwnMatrix : {false, true})
            for (const auto& [name, move] : kMoves) {
                SCOPED_TRACE(testing::Message()
                             << sample.name << ", " << name << (hasOwnMatrix ? ", own matrix" : ""));
                checkPlacement(sample, hasOwnMatrix, move);
            }
}

void expectSameRecords(const WrittenFile& actual, const WrittenFile& expected)
{
    // Orders by type alone. A multimap keeps the insertion order of equal keys, so two records of
    // one type in exchanged order count as different, while the order between types is ignored.
    const auto sorted = [](const WrittenFile& file) {
        std::multimap<int, std::vector<double>> records;
        for (const WrittenEntity& entity : file.entities) {
            std::vector<double> values{static_cast<double>(entity.form)};
            // Parameter 0 is the type number, already used as the key. Reading the rest as reals
            // makes 1. and 1.000000 equal.
            for (std::size_t i = 1; i < entity.parameters.size(); ++i)
                values.push_back(entity.real(i));
            records.emplace(entity.type, values);
        }
        return records;
    };
    EXPECT_EQ(sorted(actual), sorted(expected));
}

TEST_F(EveryGeometry, IsWrittenAsItWasRead)
{
    // The samples add their children in the order in which they are written, so the pointers agree too.
    for (const Sample& sample : everyGeometry()) {
        SCOPED_TRACE(sample.name);
        if (sample.form == 13)
            continue;
        IgesFile file;
        file.add(sample.build(file), {.form = sample.form});
        expectSameRecords(WrittenFile(writeAlone(readLast(file))), WrittenFile(file.text()));
    }
}

TEST_F(EveryGeometry, CopiesLieInTheSamePlaceAndCanBeWritten)
{
    for (const Sample& sample : everyGeometry()) {
        SCOPED_TRACE(sample.name);
        IgesFile file;
        const std::string parameters = sample.build(file);
        file.add(parameters, {.form = sample.form, .matrix = file.addQuarterTurnAboutZ(1, 2, 3)});
        const iges_entityHandle entity = readLast(file);
        const Points points = placedPoints(entity);

        Entities copies;
        // copy() is expected to give nothing for this type; iges_copy_curve() below has to supply
        // the copy.
        if (entity->entity_id() == iges::EntityType::ParametricSplineCurve)
            EXPECT_FALSE(entity->copy());
        else
            copies.push_back(entity->copy());
        if (const auto curve = vexa::handle_cast<iges_curve>(entity))
            copies.push_back(iges_copy_curve(curve));

        // Moving the original after copying exposes a copy that still shares geometry with it.
        entity->apply(iges_xform_124(VEXAMorph3D(kTurnAboutX, {}, 2)));
        for (const iges_entityHandle& copy : copies)
            EXPECT_TRUE(areTheSame(placedPoints(readLast(writeAlone(copy))), points));
    }
}

bool isGeometry(int type)
{
    using Type = iges::EntityType;
    return isCurveType(type) || iges_is_surface_type(type) ||
           (type >= Type::Boundary && type <= Type::TrimmedSurface);
}

TEST_F(EveryGeometry, OfTheCorpusIsValidAndSurvivesWriting)
{
    SKIP_WITHOUT_CORPUS();
    for (const std::string& name : corpusFiles()) {
        SCOPED_TRACE(name);
        ScannedFile file(contentOf(corpusPath(name)));
        Entities entities;
        // A directory entry takes two lines, so DE numbers are odd: 1, 3, 5.
        for (int de = 1; file.scan.IsValidDE(de); de += 2) {
            if (!isGeometry(file.scan.entryType(de)))
                continue;
            entities.push_back(readUnconverted(file, de));
            ASSERT_TRUE(entities.back() && entities.back()->is_Valid()) << "DE " << de;
        }
        if (entities.empty())
            continue;

        for (const iges_entityHandle& entity : entities)
            entity->set_root(true);
        ScannedFile again(writeEntities(entities));
        for (const iges_entityHandle& entity : entities) {
            // After writing, DE_line() must give the entity's place in the new file, not in the
            // corpus file.
            const iges_entityHandle readBack = readUnconverted(again, entity->DE_line());
            ASSERT_TRUE(readBack && readBack->is_Valid()) << "type " << entity->entity_id();
            ASSERT_TRUE(areTheSame(placedPoints(readBack), placedPoints(entity), 1e-7))
                << "type " << entity->entity_id();
        }
        // Emptying the list along with the check keeps one file's losses out of the next file's
        // result.
        EXPECT_THAT(std::exchange(reports.lostDEs, {}), testing::IsEmpty());
    }
}

} // namespace
