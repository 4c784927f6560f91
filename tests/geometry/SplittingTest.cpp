/*
 * Checks the cutting of surfaces into simpler ones: ruled and tabulated surfaces at the joints of
 * their composite curves, and surfaces of revolution where the generatrix meets the axis. The
 * first two tests go through one helper and share its list of pieces; the last gets pairs of a
 * surface and its bounds. Most sources are read with a matrix, so the pieces must also carry the
 * placement of the whole.
 */
#include "geometry/IGES_SurfaceTagUtil.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Records.h"

using testing::IsEmpty;

namespace {

using Splitting = LibraryTest;
using Util = IGES_SurfaceTagUtil;

// The sweep splitter runs only if the ruled one returns false, and both fill the same list.
bool split(const iges_surfaceHandle& surface, Util::Pieces& pieces)
{
    return Util::splitRuledWithCompstCurves(surface, pieces) ||
           Util::splitSweepsWithCompstCurves(surface, pieces);
}

TEST_F(Splitting, EachMemberOfACompositeGivesAPlacedPieceOverTheUnitSquare)
{
    // When one rail has fewer members, it stands still at its end: with a, b, c against p, q the
    // second piece has q at both corners. With the direction flag set, the first rail is the one
    // turned, so c, b, a is taken as a, b, c. Against a single point the flag changes nothing. The
    // tabulated case nests a composite, whose member counts like a direct one.
    const VEXAPoint3D a(0, 0, 0), b(1, 0, 0), c(2, 0, 0), p(0, 1, 0), q(1, 1, 0), r(2, 1, 0), s(3, 1, 0),
        up(0, 0, 5);
    const VEXAPoint3D arcEnd(3, 2, 0);
    const Source apex = text(record(116, up));
    const struct {
        const char* name;
        Source source;
        std::vector<Points> corners; ///< At (0, 0), (1, 0), (0, 1) and (1, 1).
    } cases[] = {
        {"paired", ruled(chain({a, b, c}), chain({p, q, r})), {{a, b, p, q}, {b, c, q, r}}},
        {"longer first rail", ruled(chain({a, b, c}), text(line(p, q))), {{a, b, p, q}, {b, c, q, q}}},
        {"longer second rail", ruled(text(line(a, b)), chain({p, q, r})), {{a, b, p, q}, {b, b, q, r}}},
        {"opposed rails",
         ruled(chain({c, b, a}), chain({p, q, r, s}), 1),
         {{a, b, p, q}, {b, c, q, r}, {c, c, r, s}}},
        {"to a point", ruled(chain({a, b, q}), apex), {{a, b, up, up}, {b, q, up, up}}},
        {"from a point", ruled(apex, chain({a, b, q}), 1), {{up, up, a, b}, {up, up, b, q}}},
        {"tabulated",
         tabulated(composite({chain({a, b}), text("100,0,1,2,1,0,3,2;")}), up),
         {{a, b, up, b + up}, {b, arcEnd, b + up, arcEnd + up}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto surface = readWithMatrix<iges_surface>(test.source, 0);
        Util::Pieces pieces;
        EXPECT_TRUE(split(surface, pieces));
        ASSERT_EQ(pieces.size(), test.corners.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->getSurface(), surface);
            for (const int corner : {0, 1, 2, 3}) {
                // The low bit of the corner number picks u and the high bit v, so corner 2 is (0,
                // 1). The maps take these unit values to the piece's own parameters.
                const VEXAPoint2D uv(pieces[i]->getUMap().apply(corner % 2),
                                     pieces[i]->getVMap().apply(corner >> 1));
                EXPECT_TRUE(pieces[i]->getSpan().isInside(uv));
                EXPECT_THAT(pieces[i]->eval(uv), IsNear(turnedAndShifted(test.corners[i][corner])));
            }
        }
    }
    EXPECT_THAT(reports.diagnostics(), IsEmpty());
}

TEST_F(Splitting, SimpleCurvesAndMembersWithoutGeometryGiveNoPieces)
{
    const Source xAxis = text(line({0, 0, 0}, {2, 0, 0}));
    // The sound line comes first, so a splitter that kept pieces made before it met the bad member
    // would fail here.
    const Source damaged = composite({xAxis, text("112,3,2,3,0,0;")});
    for (const Source& source : {ruled(xAxis, text(line({0, 1, 0}, {2, 1, 0}))), tabulated(xAxis, {0, 0, 1}),
                                 ruled(damaged, text("116,0,0,4;")), tabulated(damaged, {0, 0, 1})}) {
        Util::Pieces pieces;
        EXPECT_FALSE(split(readFrom<iges_surface>(source), pieces));
        EXPECT_THAT(pieces, IsEmpty());
    }
}

// The axis is the line x = 0. The segment from (-1, 0) to (3, 4) meets it after a quarter of its
// length, which is parameter 1 on knots from 0 to 4. An arc that only ends on the axis is not cut,
// and a tiny rest beyond it is dropped. A closed spline is cut in half even when it stays clear.
TEST_F(Splitting, ARevolutionIsCutWhereItPassesThroughItself)
{
    // A diamond around (x, 0), with its corners at parameters 2 to 6. For x = 0 it meets the axis
    // at 2, 4 and 6; a half turn of both halves then covers the full turn, so the end angle is pi.
    const auto polygon = [](double x) {
        return SplineRecord{1,
                            {2, 2, 3, 4, 5, 6, 6},
                            {{x, -1, 0}, {x + 1, 0, 0}, {x, 1, 0}, {x - 1, 0, 0}, {x, -1, 0}},
                            {},
                            1};
    };
    const auto segment = [](double x) { return SplineRecord{1, {0, 0, 4, 4}, {{x, 0, 0}, {3, 4, 0}}}; };
    const struct {
        const char* name;
        Source source;
        Reals cuts; ///< With both ends.
        double endAngle = 2 * kPi;
    } cases[] = {
        {"arc that touches", revolved(text("100,0,0,0,0,-1,0,1;")), {}},
        {"arc that crosses", revolved(text("100,0,0,0,1,0,-1,0;"), 1), {0, kPi / 2, kPi}, 1},
        {"circle that crosses twice",
         revolved(text("100,0,0,0,1,0,1,0;")),
         {0, kPi / 2, 3 * kPi / 2, 2 * kPi}},
        {"arc that ends a hair beyond",
         revolved(text("100,0,0,0,3,4,-1E-5,5;")),
         {std::atan2(4, 3), kPi / 2}},
        {"circle that stays clear", revolved(text("100,0,5,0,6,0,6,0;")), {}},
        {"line that crosses", revolved(text(line({-1, 0, 0}, {3, 4, 0}))), {0, 0.25, 1}},
        {"open spline", revolved(segment(1)), {}},
        {"open spline that crosses", revolved(segment(-1)), {0, 1, 4}},
        {"closed spline", revolved(polygon(5)), {2, 4, 6}},
        {"closed spline across, in a full turn", revolved(polygon(0)), {2, 4, 6}, kPi},
        {"closed spline across, in less", revolved(polygon(0), 1.5), {2, 4, 6}, 1.5},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto surface = readWithMatrix<iges_surface>(test.source, 0);
        const IGES_SurfaceTag whole(surface);
        // A split that changed the entities would spoil the next.
        for (const auto& pieces : {iges::splitSpun(surface), iges::splitSpun(surface)}) {
            // No cuts means no pieces at all, not the whole as a single piece.
            ASSERT_EQ(pieces.size(), test.cuts.empty() ? 0 : test.cuts.size() - 1);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const auto& [piece, bounds] = pieces[i];
                EXPECT_TRUE(bounds.u().isSame({test.cuts[i], test.cuts[i + 1]}, 1e-8));
                EXPECT_TRUE(bounds.v().isSame({0, test.endAngle}));
                EXPECT_TRUE(piece->uPrincipalRange().isSame(bounds.u()));
                EXPECT_EQ(piece->typeId(), Gk_SurfaceType3::Spun);
                // Equal parameters must give equal points, so a piece keeps the parametrisation of
                // the whole.
                EXPECT_THAT(piece->eval(bounds.middle()), IsNear(whole.eval(bounds.middle())));
            }
        }
    }
}

} // namespace
