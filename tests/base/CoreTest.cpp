#include "support/Matchers.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAHashMap.h"
#include "toolkit/base/VEXAMorph.h"
#include "toolkit/base/VEXAResult.h"

namespace {

struct Node : VEXAReferenceCount {
    explicit Node(int& living) : living(living)
    {
        ++living;
        const VEXAHandle<Node> passing(this);
    }
    ~Node() override { --living; }

    int& living;
    VEXAHandle<Node> next;
};

TEST(Counting, OnlyAFinishedHeapObjectDiesWithItsLastHandle)
{
    int living = 0;
    Node local(living);
    auto first = vexa::make<Node>(living);
    first->next = vexa::make<Node>(living);
    first->next->next = &local;
    EXPECT_EQ(living, 3);

    first = first->next; // The handle assigned from dies with the old object.
    EXPECT_EQ(living, 2);
    first.reset();
    EXPECT_EQ(living, 1);
}

TEST(HashMap, KeepsTheOrderOfInsertionWhileItGrows)
{
    VEXAHashMap<int, int> map;
    VEXAHashList<int> list;
    for (int key = 1000; key > 0; --key) {
        map[key * 64] = key;
        EXPECT_TRUE(list.insert(key));
    }
    EXPECT_FALSE(map.insert(64, -1));
    EXPECT_FALSE(list.insert(1000));
    EXPECT_EQ(*map.find(64), 1);
    EXPECT_EQ(map.find(65), nullptr);
    EXPECT_EQ(map.begin()->second, 1000);
    EXPECT_EQ(list.indexOf(1), 999U);
}

TEST(Result, CombiningKeepsTheWorse)
{
    VEXAResult result = VEXAResult::Warning;
    result &= VEXAResult::Success;
    EXPECT_TRUE(result.IsSuccess() && !result.IsCompleteSuccess());
    result |= VEXAResult::CannotOpenFile;
    EXPECT_EQ(result & VEXAResult::Partial, VEXAResult::CannotOpenFile);
}

TEST(Morph, ComposesRightToLeftAndLeavesItsOwnShiftUnscaled)
{
    const VEXAMorph3D turn(VEXAAffine3D::FromColumns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), {0, 0, 5}, 2);
    const VEXAMorph3D both = turn.multiply(VEXAMorph3D::shift({10, 0, 0}));
    EXPECT_THAT(both.mapPoint({1, 2, 3}), IsNear(-4, 22, 11));
    EXPECT_TRUE(both.inverse().multiply(both).isIdentity());
    EXPECT_FALSE(VEXAMorph3D::shift({1e-9, 0, 0}).isIdentity());
}

TEST(Angle, RoundingNoiseBelowTheAxisIsNoFullTurn)
{
    EXPECT_EQ(Gk_Func::atan2(-1e-15, 1), 0);
    EXPECT_DOUBLE_EQ(Gk_Func::atan2(-1, 0), 1.5 * Gk_Def::VEXAPI);
}

} // namespace
