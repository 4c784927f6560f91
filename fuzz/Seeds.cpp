/*
 * Builds small IGES files record by record. The number that adding a record returns is how later
 * records point to it, so whatever is pointed to must be added first. generatedSeeds gathers three
 * hand-made mixtures, a tetrahedron and one file for each geometry sample, with a trimmed face
 * besides where the surface is tame. underEachWriteRoad then takes the text of one file and
 * repeats it under different write options.
 */
#include "Seeds.h"

#include "Draft.h"
#include "entities/GeometrySamples.h"
#include "support/Shapes.h"

namespace fuzz {
namespace {

IgesFile annotation()
{
    IgesFile file;
    // The second pair of digits makes a part physically dependent on the dimension that points to
    // it; the third marks both kinds as annotation.
    const Entry part{.status = "00010100"};
    const Entry whole{.status = "00000100"};
    // Two strings, "R5" and "A". The number before each H must equal the length of the text behind
    // it, here 2 and 1.
    const int note =
        file.add("212,2,2,4.,2.,1,1.5,0.,0,0,7.,8.,9.,2HR5,1,4.,2.,1,1.5,0.,0,0,7.,6.,9.,1HA;", part);
    const int leader = file.add("214,2,0.1,0.05,0.,1.,2.,3.,4.,5.,6.;", {.form = 1, .status = part.status});
    const int witness = file.add("106,1,3,1.,0.,0.,4.,3.,8.,6.;", {.form = 40, .status = part.status});
    const int arc = file.add(kArc, part);
    for (const std::string& dimension :
         {record(202, note, witness, witness, 1., 2., 3., leader, leader),
          record(204, note, arc, 0, leader, leader, witness, 0), record(206, note, leader, leader, 1., 2.),
          record(210, note, 1, leader), record(216, note, leader, leader, witness, witness),
          record(218, note, witness), record(220, note, leader, arc), record(222, note, leader, 1., 2.),
          record(228, note, 1, arc, 1, leader)})
        file.add(dimension, whole);
    return file;
}

IgesFile assembly()
{
    IgesFile file;
    const int color = file.add("314,20.,40.,60.,3HSEA;");
    const int name = file.addChild("406,1,4HNAME;", {.form = 15});
    const int turn = file.addQuarterTurnAboutZ(1, 2, 3, {.matrix = file.addShift(0, 0, 5)});
    // A negative color is a pointer to a color record; a positive one, like the 3 in containers,
    // is a color number.
    const int face = addFaceFrom(file, 0, 0, 0, {.color = -color, .status = kDependent, .label = "FACE"});
    const int part = addSubfigure(file, {face, file.addChild(kArc, {.matrix = turn}), file.addChild(kPoint)});
    const int inner = addInstance(file, part, {1, 0, 0}, 2, {.matrix = turn, .status = kDependent});
    // The group holds inner again, so the subfigure below reaches that instance twice, directly
    // and through the group.
    const int group = addGroup(file, {inner, file.addChild(kLine)}, {.form = 7, .status = kDependent});
    file.add(record(408, addSubfigure(file, {inner, group}), 0., 0., 1., 1., 0, 1, name), {.level = 3});
    // Both arrays list position 2, with opposite flags before it: the 0 here shows that position
    // alone, the 1 in the next record leaves it out, so two of its three places remain.
    file.add(record(412, part, 1., 0., 0., 0., 2, 2, 5., 5., 0.5, 1, 0, 2));
    file.add(record(414, part, 3, 0., 0., 0., 5., 0., 1., 1, 1, 2));
    return file;
}

IgesFile containers()
{
    IgesFile file;
    const int matrix = file.addShift(1, 2, 3);
    const int line = addLineFrom(file, 0, 0, 0, {.status = kLogicallyDependent, .font = 2, .weight = 1});
    const int square = addSquareFrom(file, 0, 0, 0, {.color = 3, .status = kDependent});
    const int plane = file.addChild("108,0.,0.,1.,5.,0,0.,0.,0.,0.;");
    const int view = file.add(record(410, 1, 2., plane, 0, 0, 0, 0, 0), {.matrix = matrix});
    addGroup(file, {addGroup(file, {line}, {.form = 1, .status = kDependent}), square}, {.form = 14});
    file.add(record(402, 1, 1, matrix, file.addChild(kArc)), {.form = 16});
    file.add(record(404, 1, view, 0., 0., 1, file.addChild(kSpline)));
    file.add(record(184, 1, file.addChild(kNet), matrix));
    addSubfigure(file, {file.addChild("416,9Hother.igs;", {.form = 1})});
    return file;
}

/// A face inside a square of the parameter plane, and with a round hole.
IgesFile trimmed(const Sample& surface)
{
    IgesFile file;
    const int base = file.addChild(surface.build(file), {.form = surface.form});
    const int square = file.addChild("106,1,5,0.,0.1,0.1,0.9,0.1,0.9,0.9,0.1,0.9,0.1,0.1;", {.form = 63});
    // The 0 after the square says that there is no curve in model space, and the 1 prefers the one
    // in parameter space.
    const int outer = file.addChild(record(142, 0, base, square, 0, 1));
    // The radius is 0.7 - 0.5 = 0.2, so the hole spans 0.3 to 0.7 and stays inside the square's
    // 0.1 to 0.9. Equal start and end points make the arc a full circle.
    const int circle = file.addChild("100,0.,0.5,0.5,0.7,0.5,0.7,0.5;");
    file.add(record(144, base, 1, 1, outer, file.addChild(record(142, 0, base, circle, 0, 1))));
    return file;
}

/// Without the 114, whose sample is so wild that to follow a curve on it takes seconds.
bool isTameSurface(int type)
{
    return type == 118 || type == 120 || type == 122 || type == 128 || type == 140 || type >= 190;
}

} // namespace

std::vector<std::string> generatedSeeds()
{
    IgesFile solid;
    addTetrahedronFrom(solid, {1, 2, 3});
    std::vector<std::string> seeds{annotation(), assembly(), containers(), solid};
    for (const Sample& sample : everyGeometry()) {
        IgesFile file;
        const std::string parameters = sample.build(file);
        file.add(parameters, {.form = sample.form});
        seeds.push_back(file.setStart("-r FreePlaneBound=100"));
        // A record's text opens with its entity type, which is the number tested here.
        if (isTameSurface(integerIn(parameters)))
            seeds.push_back(trimmed(sample));
    }
    return seeds;
}

std::vector<std::string> underEachWriteRoad(const std::string& file)
{
    const std::vector<std::string> roads[] = {
        {},
        {"-w TranslateSolidAsSheets=1", "-w WriteUnit=INCH"},
        {"-w TranslateSolidAsSheets=1", "-w TranslateSheetsAsBoundedSurface=1", "-w Flavor=3"}};
    std::vector<std::string> files;
    for (const auto& options : roads) {
        // A new draft for each set keeps the options of one road out of the next.
        Draft draft(file);
        draft.options.insert(draft.options.end(), options.begin(), options.end());
        files.push_back(draft.file());
    }
    return files;
}

} // namespace fuzz
