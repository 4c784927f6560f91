/*
 * Supplies the table of sample records that the geometry tests loop over. A sample's build
 * function first adds the children to the given file and then returns the parameter text of its
 * own record, which the caller adds last. Children are added in the order in which the library
 * writes them, because one test compares the pointers in the records.
 */
#include "GeometrySamples.h"

namespace {

auto fixed(const char* text)
{
    // Captures the pointer, not the characters, so the text must live as long as the sample table;
    // literals and the header's constants do.
    return [text](IgesFile&) { return std::string(text); };
}

/// An elementary surface with the given values between its axis and its reference direction.
auto elementary(int type, std::vector<double> values)
{
    return [=](IgesFile& file) {
        const int location = file.addChild(kPoint);
        const int axis = file.addChild("123,0.,0.6,0.8;");
        const int refdir = file.addChild("123,1.,0.,0.;");
        // The sphere has its radius before the axis. In an empty file the children get the DEs 1,
        // 3 and 5, so a cylinder of radius 2 lists 1, 3, 2, 5 and a sphere 1, 2, 3, 5.
        return type == 196 ? record(type, location, values, axis, refdir)
                           : record(type, location, axis, values, refdir);
    };
}

int addComposite(IgesFile& file)
{
    const int line = file.addChild(kLine, {.matrix = file.addShift(0, 0, 5)});
    const int spline = file.addChild(kSpline);
    // The spline is a member twice, so one child is shared within a single composite. The line has
    // a matrix of its own, which must survive whatever is done to the composite.
    return file.addChild(record(102, 4, line, spline, file.addChild(kCubic), spline));
}

std::string curveOnSurface(IgesFile& file, int surface)
{
    const int parameterCurve = file.addChild(kLine);
    return record(142, 1, surface, parameterCurve, addComposite(file), 2);
}

std::string boundary(IgesFile& file, int surface)
{
    const int spline = file.addChild(kSpline);
    const int line = file.addChild(kLine);
    // Two groups of curve, sense, count and parameter curve: the spline forwards, the arc
    // reversed, both with the same line as parameter curve.
    return record(141, 1, 1, surface, 2, spline, 1, 1, line, file.addChild(kArc), 2, 1, line);
}

} // namespace

std::vector<double> patchGridValues()
{
    std::vector<double> values{0, 2, 3, 0, 1, 1.5, 4};
    // Both loops run one past the 2 x 3 patches, because a 114 record also has a closing row and
    // column of blocks, filled with zeros here. That makes 7 + 3 * 4 * 48 = 583 values; term 5 of
    // patch (1, 2) is 1205.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j)
            for (int k = 0; k < 48; ++k)
                values.push_back(i == 2 || j == 3 ? 0 : 1000 * i + 100 * j + k);
    return values;
}

const std::vector<Sample>& everyGeometry()
{
    static const std::vector<Sample> samples{
        {"line", 0, fixed(kLine)},
        {"arc", 0, fixed(kArc)},
        {"composite", 0,
         [](IgesFile& file) {
             const int inner = addComposite(file);
             return record(102, 2, inner, file.addChild(kArc));
         }},
        {"conic", 1, fixed("104,1.,0.5,2.,-4.,1.,0.,3.,4.,0.,0.,-0.5;")},
        {"planar path", 11, fixed("106,1,3,2.500000,0.,0.,4.,3.,5.,1.;")},
        {"spatial path", 12, fixed("106,2,3,0.,0.,1.,4.,3.,2.,5.,1.,7.;")},
        {"path with vectors", 13, fixed("106,3,2,0.,0.,1.,9.,9.,9.,4.,3.,2.,9.,9.,9.;")},
        {"hatching", 31, fixed("106,1,2,1.000000,0.,0.,4.,3.;")},
        {"witness line", 40, fixed("106,1,3,1.000000,0.,0.,4.,3.,8.,6.;")},
        {"parametric spline", 0, fixed(kCubic)},
        {"B-spline", 0, fixed(kSpline)},
        {"offset curve", 0,
         [](IgesFile& file) {
             // The distance grows from 0.5 at parameter 0.25 to 1.5 at 3, the range of the spline,
             // along the normal (0, 0, 1).
             return record(130, file.addChild(kSpline), "2,0,0,1,0.5,0.25,1.5,3.,0.,0.,1.,0.25,3.");
         }},
        {"point", 0, fixed(kPoint)},
        {"unbounded plane", 0, fixed("108,0.,3.,4.,10.,0.,1.,2.,3.,7.;")},
        {"bounded plane", 1,
         [](IgesFile& file) { return record(108, "0.,0.,2.,6.", file.addChild(kSpline), "1.,2.,5.,7."); }},
        {"patch grid", 0, [](IgesFile&) { return record(114, 3, 0, 2, 3, patchGridValues()); }},
        {"ruled", 1,
         [](IgesFile& file) {
             // Added in a statement of its own: C++ leaves the order of evaluating arguments open,
             // so two addChild() calls in one argument list could change the DE numbers.
             const int point = file.addChild(kPoint);
             return record(118, point, file.addChild(kSpline), 1, 0);
         }},
        {"revolved", 0,
         [](IgesFile& file) {
             const int axis = file.addChild(kLine);
             return record(120, axis, file.addChild(kSpline), "0.5,2.");
         }},
        {"tabulated", 0, [](IgesFile& file) { return record(122, file.addChild(kSpline), "1.,2.,9."); }},
        {"B-spline surface", 0, fixed(kNet)},
        {"offset surface", 0,
         [](IgesFile& file) { return record(140, "0.,0.,1.,0.5", file.addChild(kNet)); }},
        {"plane surface", 1, elementary(190, {})},
        {"cylinder", 1, elementary(192, {2})},
        {"cone", 1, elementary(194, {2, 30})},
        {"sphere", 1, elementary(196, {2})},
        {"torus", 1, elementary(198, {5, 2})},
        {"boundary", 0, [](IgesFile& file) { return boundary(file, file.addChild(kNet)); }},
        {"curve on surface", 0, [](IgesFile& file) { return curveOnSurface(file, file.addChild(kNet)); }},
        {"bounded surface", 0,
         [](IgesFile& file) {
             const int surface = file.addChild(kNet);
             return record(143, 1, surface, 1, file.addChild(boundary(file, surface)));
         }},
        {"trimmed surface", 0,
         [](IgesFile& file) {
             const int surface = file.addChild(kNet);
             // Both loops and the face point to the same surface entry, while each loop brings its
             // own curves.
             const int outer = file.addChild(curveOnSurface(file, surface));
             return record(144, surface, 1, 1, outer, file.addChild(curveOnSurface(file, surface)));
         }},
    };
    return samples;
}
