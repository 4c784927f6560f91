/*
 * Checks the base types the rest of the toolkit builds on: counted handles, hash containers that
 * keep their order, result codes, transformations, angles and units. Each test stands alone and
 * shares no state with the others.
 */
#include "support/Matchers.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAMorph.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXAUnit.h"

#include <bit>
#include <cstdint>

namespace {

struct Node : VEXAReferenceCount {
    explicit Node(int& living) : living(living)
    {
        ++living;
        // This handle takes the count from zero to one and back while the constructor is still
        // running, which must not delete the unfinished object.
        const VEXAHandle<Node> passing(this);
    }
    ~Node() override { --living; }

    int& living;
    VEXAHandle<Node> next;
};

TEST(Counting, OnlyAFinishedHeapObjectDiesWithItsLastHandle)
{
    int living = 0;
    // Declared after the counter, because its destructor still writes to it, and before the handle
    // whose chain comes to point at it.
    Node local(living);
    auto first = vexa::make<Node>(living);
    first->next = vexa::make<Node>(living);
    // The chain now ends in an object on the stack, which must survive when the last handle to it
    // goes.
    first->next->next = &local;
    EXPECT_EQ(living, 3);

    first = first->next; // The handle assigned from dies with the old object.
    EXPECT_EQ(living, 2);
    first.reset();
    EXPECT_EQ(living, 1);
}

TEST(HashMap, KeepsTheOrderOfInsertionWhileItGrowsOrReserves)
{
    VEXAHashMap<int, int> map;
    VEXAHashList<int> list;
    for (int key = 1000; key > 0; --key) {
        // Reserving rehashes what is there, and less room than there is changes nothing.
        if (key == 700 || key == 400) {
            // At 700 the map holds 300 entries and gets room for 5000; at 400 it holds 600 and is
            // asked for only 10.
            map.reserve(key == 700 ? 5000 : 10);
            list.reserve(key == 700 ? 5000 : 10);
        }
        // Multiples of 64 agree in their six low bits, so they collide in any index that uses only
        // those.
        map[key * 64] = key;
        EXPECT_TRUE(list.insert(key));
    }
    // Inserting a key that exists fails and leaves the old value, so 64 still maps to 1 below.
    EXPECT_FALSE(map.insert(64, -1));
    EXPECT_FALSE(list.insert(1000));
    EXPECT_EQ(*map.find(64), 1);
    EXPECT_EQ(map.find(65), nullptr);
    EXPECT_EQ(map.begin()->second, 1000);
    EXPECT_EQ(list.indexOf(1), 999U);
}

TEST(HashMap, ClearedForReuseItForgetsEveryKeyWhateverItsSize)
{
    VEXAHashMap<int, int> map;
    // Fillings of a small and of a large index, each after one of the other size.
    for (const int count : {10, 5000, 3, 20}) {
        SCOPED_TRACE(count);
        map.clearKeepingSmallRoom();
        EXPECT_TRUE(map.empty());
        // The values start at the count, so an entry left from an earlier filling would show a
        // wrong number.
        for (int key = 0; key < count; ++key)
            EXPECT_TRUE(map.insert(key * 64, count + key));
        EXPECT_EQ(map.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(*map.find((count - 1) * 64), 2 * count - 1);
        // After the round of 5000, the round of 3 asks here for key 192, which the earlier round
        // did hold.
        EXPECT_EQ(map.find(count * 64), nullptr);
        EXPECT_EQ(map.begin()->second, count);
    }
}

TEST(Result, CombiningKeepsTheWorse)
{
    VEXAResult result = VEXAResult::Warning;
    result &= VEXAResult::Success;
    EXPECT_TRUE(result.IsSuccess() && !result.IsCompleteSuccess());
    result |= VEXAResult::CannotOpenFile;
    // Both operators keep the worse operand, on whichever side it stands.
    EXPECT_EQ(result & VEXAResult::Partial, VEXAResult::CannotOpenFile);
}

TEST(Morph, ComposesRightToLeftAndLeavesItsOwnShiftUnscaled)
{
    const VEXAMorph3D turn(VEXAAffine3D::FromColumns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), {0, 0, 5}, 2);
    const VEXAMorph3D both = turn.multiply(VEXAMorph3D::shift({10, 0, 0}));
    // The shift on the right acts first and gives (11, 2, 3); the turn makes it (-2, 11, 3), the
    // scale (-4, 22, 6), and the turn's own shift of 5 comes last, unscaled.
    EXPECT_THAT(both.mapPoint({1, 2, 3}), IsNear(-4, 22, 11));
    EXPECT_TRUE(both.inverse().multiply(both).isIdentity());
    EXPECT_FALSE(VEXAMorph3D::shift({1e-9, 0, 0}).isIdentity());
}

TEST(Angle, RoundingNoiseBelowTheAxisIsNoFullTurn)
{
    // Angles run from 0 up to a full turn, so a tiny negative y would otherwise come out just
    // under two pi.
    EXPECT_EQ(Gk_Func::atan2(-1e-15, 1), 0);
    EXPECT_DOUBLE_EQ(Gk_Func::atan2(-1, 0), 1.5 * Gk_Def::VEXAPI);
}

TEST(Angle, CosineAndSineTogetherAreEachAloneToTheLastBit)
{
    // Near the axes, where a reduction of the angle matters most, and far out, where it takes another way.
    for (const double angle : {0.0, -0.0, 1e-300, 0.5, Gk_Def::VEXAPI / 2, -Gk_Def::VEXAPI, 3 * Gk_Def::TwoPi,
                               1e5 + 0.25, -7.5e8, 1e22, 1.7e308}) {
        SCOPED_TRACE(angle);
        // Read at run time, so that the compiler works out none of the three.
        const volatile double given = angle;
        const auto [cosine, sine] = Gk_Func::cosineAndSine(given);
        // Comparing the bits also tells -0.0 from 0.0, which compare equal as doubles.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cosine), std::bit_cast<std::uint64_t>(std::cos(given)));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sine), std::bit_cast<std::uint64_t>(std::sin(given)));
    }
}

TEST(Unit, EachLengthUnitKnowsItsSizeInMetres)
{
    // The inch is 25.4 mm exactly, and the others follow from it or from the metre.
    const std::pair<VEXAUnit, double> kMetres[] = {
        {VEXAUnit::Nanometer, 1e-9},  {VEXAUnit::Micrometer, 1e-6},   {VEXAUnit::Millimeter, 1e-3},
        {VEXAUnit::Centimeter, 1e-2}, {VEXAUnit::Decimeter, 0.1},     {VEXAUnit::Meter, 1},
        {VEXAUnit::Kilometer, 1e3},   {VEXAUnit::Microinch, 2.54e-8}, {VEXAUnit::Mil, 2.54e-5},
        {VEXAUnit::Inch, 0.0254},     {VEXAUnit::Foot, 0.3048},       {VEXAUnit::Yard, 0.9144},
        {VEXAUnit::Mile, 1609.344}};
    for (const auto& [unit, metres] : kMetres) {
        SCOPED_TRACE(static_cast<int>(unit));
        double factor = 0;
        ASSERT_EQ(GetUnitToMeterScaleFactor(unit, factor), VEXAResult::Success);
        // The tolerance is relative, since the sizes range from 1e-9 to over 1e3.
        EXPECT_NEAR(factor, metres, 1e-12 * metres);
    }
    for (const VEXAUnit sizeless : {VEXAUnit::Unknown, VEXAUnit::Unitless}) {
        double untouched = 7;
        EXPECT_EQ(GetUnitToMeterScaleFactor(sizeless, untouched), VEXAResult::Failure);
        EXPECT_EQ(untouched, 7);
    }
}

} // namespace
