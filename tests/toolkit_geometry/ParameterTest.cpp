/*
 * Checks the arithmetic of parameters and bounds: directed intervals, linear maps in one and two
 * variables with their inverses, and spans and boxes that start out empty and grow. Results are
 * mostly compared exactly, as the chosen numbers allow it.
 */
#include "Shapes.h"
#include "toolkit/base/Gk_Span.h"

namespace {

TEST(Domain, KeepsItsDirectionThroughMapsAndWidening)
{
    Gk_Domain backwards(3, 1);
    EXPECT_EQ(backwards.length(), 2);
    // 3 goes to 10 and 1 to 14, so the slope is 4 / -2 = -2 and the offset 16.
    EXPECT_EQ(backwards.mapTo({10, 14}), Gk_LinMap(-2, 16));
    backwards.expand(0.5);
    EXPECT_TRUE(backwards.isSame({3.5, 0.5}));
    EXPECT_TRUE(Gk_Domain(0, 2).negated().isSame({-2, 0}));
    EXPECT_TRUE(Gk_Domain(0, 1).mapped({4, 2}).isSame({2, 6}));
}

TEST(Domain, WrapsOnlyWhatLiesOutsideAndContainsWhatLiesInside)
{
    const Gk_Domain domain(1, 3);
    // The period is the length 2: 3.5 - 2 and -4.5 + 6 both give 1.5, while either end stays
    // itself.
    for (const auto& [t, principal] : {std::pair{3.0, 3.0}, {1.0, 1.0}, {3.5, 1.5}, {-4.5, 1.5}})
        EXPECT_EQ(domain.principalParam(t), principal);
    EXPECT_TRUE(domain.isContained({1.5, 3}));
    EXPECT_FALSE(domain.isContained({0, 4}));
    // A default domain acts as the whole line: it contains others but fits into no bounded one.
    EXPECT_FALSE(domain.isContained(Gk_Domain()));
    EXPECT_TRUE(Gk_Domain().isContained(domain));
}

TEST(ParameterMap, ComposesWithItsArgumentFirstAndInverts)
{
    Gk_LinMap map(2, 1);
    map.compose({3, 5}, false);
    // Composed, the map is 2 (3 t + 5) + 1 = 6 t + 11. Negating turns the sign of the argument,
    // not of the result: -6 t + 11 gives 17 at -1.
    map.negate();
    EXPECT_EQ(map.apply(-1), 17);
    EXPECT_DOUBLE_EQ(map.inverse().apply(17), -1);

    // (u, v) -> (2 v + 1, 3 - u), after (u, v) -> (u + 10, 4 v).
    Gk_BiLinMap crossed(Gk_LinMapExt({2, 1}, false), Gk_LinMapExt({-1, 3}, true));
    crossed.compose({Gk_LinMap(1, 10), Gk_LinMap(4, 0)}, false);
    EXPECT_EQ(crossed.apply({1, 2}), VEXAPoint2D(17, -8));
    EXPECT_EQ(crossed.inverse().apply({17, -8}), VEXAPoint2D(1, 2));
    EXPECT_TRUE(crossed.isCross() && crossed.isForward());

    Gk_Span span(Gk_Domain(0, 1), Gk_Domain(0, 2));
    span.apply(crossed);
    EXPECT_TRUE(span.u().isSame({1, 17}) && span.v().isSame({-8, -7}));
    EXPECT_TRUE(Gk_BiLinMap(Gk_LinMapExt(1, 1, 0), Gk_LinMapExt(1, 1, 0)).isIdentity());
}

TEST(SpanAndBox, AreSetByTheirFirstExtension)
{
    Gk_Span span;
    span.extend(VEXAPoint2D(2, 3));
    EXPECT_TRUE(span.isDegenerate());
    span.extend(VEXAPoint2D(4, -1));
    EXPECT_TRUE(span.u().isSame({2, 4}) && span.v().isSame({-1, 3}));

    VEXABox3D box;
    box.expand(1);
    box.extend(VEXABox3D());
    EXPECT_TRUE(box.isEmpty());
    box.extend(VEXAPoint3D(5, 5, 5));
    box.expand(1);
    EXPECT_THAT(box.minimum(), IsNear(4, 4, 4));
    EXPECT_TRUE(box.isContained({{4, 4, 4}, {5, 6, 5}}));
    EXPECT_FALSE(box.isContained({{4, 4, 4}, {5, 6.1, 5}}));
}

} // namespace
