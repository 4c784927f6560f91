/*
 * Checks the geometry built from a corpus of real files against facts found outside this library,
 * and skips its tests when there is no corpus. One test asks that listed curve and surface types
 * build. Another sums lengths and areas into two Mass objects, scales them to millimetres and
 * compares them with the expected values kept for the file. The last gathers the curves of a
 * trimmed surface in a Boundary and measures how far the two descriptions of its edge lie apart.
 * The comparing tests also demand a minimum count, so that they cannot pass by skipping
 * everything.
 */
#include "entities/iges_boundary_141.h"
#include "entities/iges_crvparsurf_142.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "geometry/GeometryUtil.h"
#include "geometry/IGES_CurveTag.h"
#include "geometry/IGES_PCurveTag.h"
#include "geometry/IGES_SurfaceTag.h"
#include "support/Corpus.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"

#include <set>

namespace {

using CorpusGeometry = LibraryTest;
using Curves = std::vector<iges_curveHandle>;

/// Every valid entity of the given types, wherever it stands in the file.
Entities entitiesOf(ScannedFile& file, const std::set<int>& types)
{
    Entities entities;
    // Directory entries take two lines each, so their numbers are odd: 1, 3, 5 and so on. The type
    // is looked up in the scan first, so entities of other types are not read here.
    for (int de = 1; file.scan.IsValidDE(de); de += 2)
        if (types.contains(file.scan.entryType(de)))
            if (const auto entity = readAsItStands(file, de); entity && entity->is_Valid())
                entities.push_back(entity);
    return entities;
}

// Lengths in file units are multiplied by this once and areas twice. A length in millimetres is
// divided by it to get back to file units.
double millimetresPerUnit(const ScannedFile& file)
{
    return get_ScaleFactor_From_IGESUnit(iges::effectiveUnitsFlag(file.header));
}

Curves membersOf(const iges_curveHandle& curve)
{
    Curves members;
    flattenCompositeCurve(curve, members);
    return members;
}

TEST_F(CorpusGeometry, EveryCurveAndSurfaceBuilds)
{
    SKIP_WITHOUT_CORPUS();
    for (const std::string& name : corpusFiles()) {
        ScannedFile file(contentOf(corpusPath(name)));
        iges_options::set_ir_read_UnboundPlnBnd(1);
        // Only copious data that checkCopiousData turns down may go without a toolkit curve; for
        // the other types in the list a missing curve is a failure.
        for (const auto& curve : entitiesOf(file, {100, 104, 106, 110, 112, 126, 130}))
            EXPECT_TRUE((curve->entity_id() == 106 && !checkCopiousData(curve)) ||
                        IGES_CurveTag(as<iges_curve>(curve)).getGkCurve())
                << name << ", DE " << curve->DE_line();
        for (const auto& surface :
             entitiesOf(file, {108, 114, 118, 120, 122, 128, 140, 190, 192, 194, 196, 198}))
            EXPECT_TRUE(IGES_SurfaceTag(as<iges_surface>(surface)).isDefined())
                << name << ", DE " << surface->DE_line();
    }
}

/// A length or an area with its centroid, by the midpoint rule.
struct Mass {
    // The moment is weighted by the part, so moment / amount is the centroid. Parts of 1 at x = 0
    // and 3 at x = 4 give an amount of 4, a moment of 12 and a centroid at x = 3.
    void add(const VEXAPoint3D& at, double part)
    {
        amount += part;
        moment += part * at;
    }
    void add(const IGES_CurveTag& curve)
    {
        constexpr int steps = 2000;
        // The step is a double, which allows the half steps below and keeps step / steps from
        // being an integer division that gives 0.
        const auto at = [&](double step) { return curve.eval(curve.getDomain().at(step / steps)); };
        for (int i = 0; i < steps; ++i)
            add(at(i + 0.5), at(i).DistanceTo(at(i + 1)));
    }
    void add(const IGES_SurfaceTag& surface)
    {
        constexpr int steps = 120;
        double u[2], v[2];
        surface.getSurface()->getBounds(&u[0], &u[1], &v[0], &v[1]);
        Gk_Span span(u, v);
        // The bounds are those of the toolkit surface, while eval takes the tag's parameters, so
        // the span has to pass through the tag's maps before points are taken from it.
        span.apply(Gk_BiLinMap(surface.getUMap(), surface.getVMap()));
        const double cell = span.u().length() * span.v().length() / (steps * steps);
        for (int i = 0; i < steps; ++i) {
            for (int j = 0; j < steps; ++j) {
                Gk_Flat3 flat;
                surface.eval(span.at((i + 0.5) / steps, (j + 0.5) / steps), &flat);
                // The length of du x dv is the model area per unit of parameter area; times the
                // cell it gives the area of one patch.
                add(flat.location, cell * flat.du.VectorProduct(flat.dv).Length());
            }
        }
    }

    double amount = 0;
    VEXAPoint3D moment;
};

TEST_F(CorpusGeometry, WiresAndBareSurfacesLieWhereAnotherReaderFindsThem)
{
    SKIP_WITHOUT_CORPUS();
    const std::set<std::string> knownDifferences{
        // The ends lie 0.006 inch off the hyperbola. The arc keeps them; the other reader moves them.
        "standard/104-002.igs",
        // The distance is 0.25 inch; the other reader's length is that of an offset by 0.25 mm.
        "standard/130-000.igs",
    };
    int compared = 0;
    for (const std::string& name : corpusFiles()) {
        if (!name.starts_with("standard/") || !expectedValue(name, "centre_x") ||
            knownDifferences.contains(name))
            continue;
        SCOPED_TRACE(name);
        const std::string content = contentOf(corpusPath(name));
        Mass wires, surfaces;
        for (const auto& root : readEntities(content)) {
            for (const auto& member : membersOf(vexa::handle_cast<iges_curve>(root)))
                wires.add(IGES_CurveTag(member));
            if (const auto surface = vexa::handle_cast<iges_surface>(root);
                surface && root->entity_id() != 108)
                surfaces.add(IGES_SurfaceTag(surface));
        }
        // Where a file has both, the expected centroid is that of its surfaces; the wires count
        // only if there is no area. Length and area are both compared in either case.
        const Mass& mass = surfaces.amount > 0 ? surfaces : wires;
        if (mass.amount == 0)
            continue;

        const double unit = millimetresPerUnit(ScannedFile(content));
        const auto expected = [&](const char* column) { return expectedValue(name, column).value(); };
        // The tolerance is relative, so an expected value of 0 leaves none: a file without wires
        // must sum to exactly 0 here, and one without surfaces likewise below.
        EXPECT_NEAR(wires.amount * unit, expected("wire_length"), 0.002 * expected("wire_length"));
        EXPECT_NEAR(surfaces.amount * unit * unit, expected("area"), 0.002 * expected("area"));
        EXPECT_THAT(mass.moment * unit / mass.amount, IsNear(expected("centre_x"), expected("centre_y"),
                                                             expected("centre_z"), 0.001 * expected("size")));
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

/// The curves of a 141 or a 142.
struct Boundary {
    // Expects a 141 or a 142. A 142 has one curve of each kind, a 141 several model curves with
    // any number of parameter pieces each. The two lists are not paired by index, which is why
    // deviation searches all the model curves.
    explicit Boundary(const iges_entityHandle& entity)
    {
        if (const auto curve = vexa::handle_cast<iges_crvparsurf_142>(entity)) {
            surface = curve->get_surface();
            flattenCompositeCurve(curve->get_2D_curve(), inParameters);
            flattenCompositeCurve(curve->get_3D_curve(), inModel);
            return;
        }
        const auto boundary = as<iges_boundary_141>(entity);
        surface = boundary->get_surface();
        for (int i = 0; i < boundary->get_no_of_curves(); ++i) {
            flattenCompositeCurve(boundary->get_3D_curve(i), inModel);
            for (int piece = 0; piece < boundary->get_no_2D_curves(i); ++piece)
                flattenCompositeCurve(boundary->get_2D_curve(i, piece), inParameters);
        }
    }

    /// How far the surface along the trimming curves strays from the model curves.
    [[nodiscard]] double deviation() const
    {
        const IGES_SurfaceTag tag(surface);
        const std::vector<IGES_CurveTag> model(inModel.begin(), inModel.end());
        // The largest of the smallest distances. A point 0.1 and 3 from two edges counts 0.1, one
        // 0.4 and 0.2 from them counts 0.2, and the result is 0.2. Without trimming curves it
        // would be 0, and without model curves infinite, so the caller skips both.
        double worst = 0;
        for (const iges_curveHandle& curve : inParameters) {
            IGES_PCurveTag trim(curve);
            // The trimming curve is stated in the surface's own parameters and needs the same maps
            // as the surface before tag.eval can take its points.
            trim.apply(Gk_BiLinMap(tag.getUMap(), tag.getVMap()));
            for (const double fraction : {0.0, 0.17, 0.43, 0.71, 1.0}) {
                const VEXAPoint3D point = tag.eval(trim.eval(trim.getDomain().at(fraction)));
                double nearest = HUGE_VAL;
                for (const IGES_CurveTag& edge : model)
                    nearest = std::min(nearest, point.DistanceTo(edge.eval(edge.getGkCurve()->invertWithin(
                                                    point, edge.getDomain()))));
                worst = std::max(worst, nearest);
            }
        }
        return worst;
    }

    iges_surfaceHandle surface;
    Curves inParameters;
    Curves inModel;
};

TEST_F(CorpusGeometry, TrimmingCurvesLandOnTheirModelCurves)
{
    SKIP_WITHOUT_CORPUS();
    const std::set<int> parametrised{114, 118, 120, 122, 128};
    // Their trimming curve is a circle in model coordinates, far outside the surface's parameters.
    const std::set<std::string> faulty{"standard/142-000.igs", "standard/144-000.igs"};
    int compared = 0;
    for (const std::string& name : corpusFiles()) {
        if (faulty.contains(name))
            continue;
        ScannedFile file(contentOf(corpusPath(name)));
        // Files claim a far finer resolution than their trimming curves have. A wrong convention
        // misses by the size of a face.
        const double accuracy = 1e-4 * expectedValue(name, "size").value_or(0) / millimetresPerUnit(file);
        for (const auto& entity : entitiesOf(file, {141, 142})) {
            const Boundary boundary(entity);
            if (!boundary.surface || !parametrised.contains(boundary.surface->entity_id()) ||
                boundary.inModel.empty() || boundary.inParameters.empty())
                continue;
            // Both sides are in file units. A size of 254 mm at 25.4 mm per unit allows 1e-4 * 254
            // / 25.4 = 0.001. A file without an expected size is allowed nothing.
            EXPECT_LE(boundary.deviation(), accuracy) << name << ", DE " << entity->DE_line();
            ++compared;
        }
    }
    EXPECT_GE(compared, 600);
}

} // namespace
