/*
 * Compares curves with plain formulas. everyCurve pairs each kind of curve with a range to test
 * and a function that gives its exact points, and several tests run the same checks over that
 * whole table. Others take chosen curves to hard places, such as seams, equal minima and
 * degenerate input. Those on wrappers show that moving or freeing one holder of a shared base
 * leaves the other intact.
 */
#include "Shapes.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAMemoryManager.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXACurveCallback.h"

#include <functional>
#include <new>

namespace {

/// Supplies no more than an adapter must.
class Adapter final : public VEXABaseCurve3D {
public:
    explicit Adapter(VEXABaseCurve3DHandle curve) : curve_(std::move(curve)) {}
    Gk_Domain principalRange() const override { return curve_->principalRange(); }
    Point eval(double t, Derivatives* d) const override { return curve_->eval(t, d); }
    double invert(const Point& p, Derivatives* d) const override { return curve_->invert(p, d); }
    VEXABSplineDef3D bspline(const Gk_Domain& range, double, double*) const override
    {
        return curve_->bspline(range);
    }
    // Moving does nothing here and clone() is inherited, so the test of moved copies asks that
    // clone() return a curve that can move by itself.
    void apply(const VEXAMorph3D&) override {}
    void traverse(VEXACurveCallback3D* callback) const override { curve_->traverse(callback); }

private:
    VEXABaseCurve3DHandle curve_;
};

struct CurveCase {
    const char* name;
    VEXABaseCurve3DHandle curve;
    Gk_Domain range;
    std::function<VEXAPoint3D(double)> formula;
};

std::vector<CurveCase> everyCurve()
{
    const auto ellipse = vexa::make<VEXAEllipse3D>(kZ, 5 * kY, 2 * kZ);
    const auto onEllipse = [](double t) { return VEXAPoint3D(0, 5 * std::cos(t), 1 + 2 * std::sin(t)); };
    // Maps t to 1 - 2t, so the range -1 to 1 runs along the ellipse from 3 back to -1.
    const auto mapped = VEXACurve3D::Create(ellipse, Gk_LinMap(-2, 1));
    // The weights 1, 1, 2 give the numerators 1 - t^2 and 2t over 1 + t^2, a quarter of the unit
    // circle: t = 0.5 lands on (0.6, 0.8).
    const auto quarter = splineOf(2, {0, 0, 0, 1, 1, 1}, {kX, kX + kY, kY}, {1, 1, 2});
    return {
        {"line",
         vexa::make<VEXALine3D>(kX, VEXAPoint3D(0, 3, 4)),
         {-1, 2},
         [](double t) { return VEXAPoint3D(1, 3 * t, 4 * t); }},
        {"circle",
         vexa::make<VEXAEllipse3D>(kX, 2 * kX, 2 * kY),
         {5, 8},
         [](double t) { return VEXAPoint3D(1 + 2 * std::cos(t), 2 * std::sin(t), 0); }},
        {"ellipse", ellipse, {-1, 4}, onEllipse},
        {"rational spline",
         vexa::make<VEXABSCurve3D>(quarter),
         {0.1, 0.9},
         [](double t) { return VEXAPoint3D(1 - t * t, 2 * t, 0) / (1 + t * t); }},
        {"wrapper", mapped, {-1, 1}, [=](double t) { return onEllipse(1 - 2 * t); }},
        {"adapter", vexa::make<Adapter>(mapped), {-1, 1}, [=](double t) { return onEllipse(1 - 2 * t); }},
        {"ellipse in one allocation with its wrapper",
         VEXAEllipse3D::adapted(ellipse->definition()),
         {-1, 4},
         onEllipse},
    };
}

TEST(Curve, FollowsItsFormulaWithMatchingDerivativesAndInverts)
{
    // Central differences with this step have an error of the order of h^2 = 1e-8. The second one
    // also divides by 1e-8, which magnifies rounding, so it gets the wider tolerance.
    constexpr double h = 1e-4;
    for (const auto& [name, curve, range, formula] : everyCurve()) {
        SCOPED_TRACE(name);
        for (const double t : across(range)) {
            VEXACurveDerivatives3D d(2);
            EXPECT_THAT(curve->eval(t, &d), IsNear(formula(t)));
            EXPECT_THAT(d.first, IsNear((formula(t + h) - formula(t - h)) / (2 * h), 1e-6));
            EXPECT_THAT(d.second, IsNear((formula(t + h) - 2 * formula(t) + formula(t - h)) / (h * h), 1e-5));

            // A step of 0.1 at right angles to the tangent leaves t the nearest parameter, as long
            // as it is shorter than the radius of curvature. The smallest radius here is 4/5, at
            // the long ends of the ellipse.
            const VEXAPoint3D beside = formula(t) + 0.1 * d.first.VectorProduct({1, 2, 3}).Normalized();
            EXPECT_NEAR(curve->invertWithin(beside, range), t, 1e-8);
            EXPECT_NEAR(curve->invertNewton(beside, t + 0.05), t, 1e-9);
            EXPECT_TRUE(curve->principalRange().isInside(curve->invert(beside)));
            // A range may reach past the principal one, where parameters differ by a turn, so
            // points are compared here and not parameters.
            EXPECT_THAT(curve->eval(curve->invert(beside)), IsNear(formula(t), 1e-7));
        }
    }
}

TEST(Curve, ItsSplineBoxLengthReverseAndMovedCopiesDescribeTheSamePoints)
{
    for (const auto& [name, curve, range, formula] : everyCurve()) {
        SCOPED_TRACE(name);
        const VEXABSplineDef3D spline = curve->bspline(range);
        EXPECT_TRUE(spline.domain().isSame(range));
        EXPECT_EQ(curve->breakCount(range), curve->breaks(range).size());
        for (const double t : across(range)) {
            // A spline of an arc passes through the same points at slightly different parameters.
            // The curve's own parameter at the spline's point may be off by 2.5e-4, but the
            // formula must match the point there.
            const double exact = curve->invertWithin(spline.eval(t), range);
            EXPECT_NEAR(exact, t, 2.5e-4);
            EXPECT_THAT(spline.eval(t), IsNear(formula(exact)));
            EXPECT_THAT(curve->reversed()->eval(-t), IsNear(formula(t)));
            for (const VEXAMorph3D& morph : someMorphs()) {
                const VEXABaseCurve3DHandle copy = curve->clone();
                copy->apply(morph);
                EXPECT_THAT(copy->eval(t), IsNear(morph.mapPoint(formula(t))));
            }
        }

        VEXABox3D sampled;
        VEXAPoint3D previous = formula(range.low());
        double chords = 0;
        for (const double t : across(range, 10000)) {
            sampled.extend(formula(t));
            chords += formula(t).DistanceTo(std::exchange(previous, formula(t)));
        }
        VEXABox3D box;
        ASSERT_TRUE(curve->GetBoundingBox(range, box).IsSuccess());
        EXPECT_THAT(box.minimum(), IsNear(sampled.minimum(), 1e-6));
        EXPECT_THAT(box.maximum(), IsNear(sampled.maximum(), 1e-6));
        EXPECT_NEAR(curve->length(range), chords, 1e-6);
    }
}

TEST(Curve, InvertsSoundlyAtSeamsAndAmongSeveralMinima)
{
    const VEXAEllipse3D circle(VEXAPoint3D(), kX, kY);
    // The angle -1e-14 must come out as the start of the range and not as 2 pi.
    EXPECT_EQ(circle.invert({1, -1e-14, 0}), 0);
    EXPECT_EQ(circle.invertWithin({1, -0.1, 0}, {0, 2}), 0);
    EXPECT_EQ(circle.invertWithin({-1, 0, 0}, {0, 2}), 2);
    EXPECT_NEAR(circle.invertNear({std::cos(0.1), std::sin(0.1), 0}, 6.2, 1e-6), 2 * kPi + 0.1, 1e-12);

    // From (c, 0) inside an ellipse the nearest points have x = a^2 c / (a^2 - b^2).
    const VEXAEllipse3D ellipse(VEXAPoint3D(), 5 * kX, 3 * kY);
    // The formula gives 25 * 1.6 / 16 = 2.5. Two points mirrored in the long axis are equally
    // near, so only x is tested.
    EXPECT_NEAR(ellipse.eval(ellipse.invert({1.6, 0, 0})).x(), 2.5, 1e-9);

    const VEXABSCurve3D closed(closedCubic());
    // Parameters 3 and 7 are the same point, and the start is expected. One turn is 4, which makes
    // 3.5 into 7.5 further down.
    EXPECT_EQ(closed.invert({0, 2, 0}), 3);
    EXPECT_NEAR(closed.invert(closed.eval(7 - 1e-7)), 7 - 1e-7, 1e-12);
    EXPECT_NEAR(closed.invertWithin(closed.eval(3.5), {6, 9}), 7.5, 1e-12);
    EXPECT_THAT(closed.eval(closed.invertNear({0, -2, 0}, 3, 1e-6)), IsNear(0, -2, 0))
        << "from the furthest point";
}

TEST(Curve, HostileRangesGiveNothingRatherThanNaNOrEndlessWork)
{
    for (const CurveCase& c : everyCurve()) {
        SCOPED_TRACE(c.name);
        for (const Gk_Domain range :
             {Gk_Domain(0, 1e308), Gk_Domain(-1e308, 1e308), Gk_Domain(1e300, 1e301), Gk_Domain(1, 1)}) {
            const VEXABSplineDef3D spline = c.curve->bspline(range);
            EXPECT_TRUE(spline.eval(1e308).IsFinite());
            // A periodic curve passes its seam some 1e307 times in the longest ranges, so the
            // breaks must be capped and cannot all be listed.
            EXPECT_LE(c.curve->breaks(range).size(), 1000u);
            EXPECT_EQ(c.curve->breakCount(range), c.curve->breaks(range).size());
            VEXABox3D box;
            EXPECT_TRUE(c.curve->GetBoundingBox(range, box).IsFailure() || std::isfinite(box.diagonal()));
        }
        EXPECT_TRUE(std::isfinite(c.curve->invert({1e308, -1e308, 1e308})));
    }
    EXPECT_FALSE(VEXALine3D(kX, VEXAPoint3D()).isDefined());
    EXPECT_FALSE(VEXAEllipse3D(kX, kY, 2 * kY).isDefined());
}

TEST(CurveWrapper, NegatesWithoutTouchingItsBaseAndShowsCallbacksTheWholeMap)
{
    const auto line = vexa::make<VEXALine3D>(VEXAPoint3D(), kX);
    const auto inner = VEXACurve3D::Create(line, Gk_LinMap(2, 1));
    // Together the maps give 2(t + 3) + 1 = 2t + 7. Negating turns t into -t, hence -2t + 7 below
    // and x = 5 at t = 1.
    const auto outer = VEXACurve3D::Create(inner, Gk_LinMap(1, 3));
    outer->negate();
    VEXACurveTypeCallback3D callback;
    outer->traverse(&callback);
    EXPECT_EQ(callback.getType(), VEXACurveType::Line);
    EXPECT_EQ(callback.getMap(), Gk_LinMap(-2, 7));
    EXPECT_EQ(vexa::definitionOf<VEXALineDef3D>(*outer), &line->definition());
    // The reversed spline runs from -2 to -1, and at -2 it shows the curve at 2: 7 - 4 = 3.
    EXPECT_THAT(outer->GetReversedBspline({1, 2}).eval(-2), IsNear(3, 0, 0));

    outer->apply(VEXAMorph3D::shift(kY));
    EXPECT_THAT(outer->eval(1), IsNear(5, 1, 0));
    EXPECT_THAT(inner->eval(0), IsNear(1, 0, 0));
}

TEST(CurveWrapper, AndItsBaseInOneAllocationOutliveEachOther)
{
    EXPECT_EQ(VEXALine3D::adapted(VEXALineDef3D(kX, VEXAPoint3D())), nullptr);
    const VEXALineDef3D definition(kX, kY);
    const auto along = [](const VEXABaseCurve3DHandle& curve) { return curve->eval(2); };

    // A host that keeps the toolkit curve behind the wrapper, as the exporter shows it.
    VEXABaseCurve3DHandle behind;
    {
        const VEXACurve3DHandle wrapper = VEXALine3D::adapted(definition);
        EXPECT_EQ(vexa::definitionOf<VEXALineDef3D>(*wrapper),
                  &vexa::downCast<const VEXALine3D>(wrapper->getBase().get())->definition());
        // This handle to the base outlives the wrapper, so their common allocation must last until
        // both are released.
        behind = const_cast<VEXABaseCurve3D*>(wrapper->geometry().curve);
    }
    EXPECT_THAT(along(behind), IsNear(1, 2, 0));

    // A wrapper that moves while another holds its base moves a copy; either may go first.
    VEXACurve3DHandle wrapper;
    for (const bool wrapperFirst : {true, false}) {
        wrapper = VEXALine3D::adapted(definition);
        behind = wrapper->getBase();
        wrapper->apply(VEXAMorph3D::shift(kZ));
        EXPECT_THAT(along(behind), IsNear(1, 2, 0));
        if (wrapperFirst) {
            wrapper = nullptr;
            EXPECT_THAT(along(behind), IsNear(1, 2, 0));
        } else {
            behind = nullptr;
            EXPECT_THAT(along(wrapper), IsNear(1, 2, 1));
        }
    }

    // A move whose copy of the base finds no memory leaves the base held as before.
    wrapper = VEXALine3D::adapted(definition);
    behind = wrapper->getBase();
    {
        // Declared before the gate is set, so that allocation works again however the block is
        // left.
        const vexa::ScopeExit open([] { VEXAMemoryManager::SetGate(nullptr); });
        VEXAMemoryManager::SetGate([](std::size_t) { return false; });
        EXPECT_THROW(wrapper->apply(VEXAMorph3D::shift(kZ)), std::bad_alloc);
    }
    wrapper = nullptr;
    EXPECT_EQ(behind->GetReferenceCount(), 1U);

    // Without another holder the base moves where it is.
    wrapper = VEXALine3D::adapted(definition);
    // A plain pointer, since a second handle would count as another holder and the move would make
    // a copy.
    const VEXABaseCurve3D* base = wrapper->getBase().get();
    wrapper->apply(VEXAMorph3D::shift(kZ));
    EXPECT_EQ(wrapper->getBase().get(), base);
    EXPECT_THAT(along(wrapper), IsNear(1, 2, 1));
}

TEST(Conic, IsExactThroughAnyShoulderWhateverTheTangentsSense)
{
    const auto onHyperbola = [](double x) { return VEXAPoint3D(x, 1 / x, 7); };
    // The tangents of 1/x are along (1, -4) at 0.5 and (9, -1) at 3; the first is passed in the
    // opposite sense.
    const auto arc =
        Bola_2_Spline(onHyperbola(0.5), {-1, 4, 0}, onHyperbola(3), {9, -1, 0}, onHyperbola(0.6));
    ASSERT_TRUE(arc->isDefined());
    for (const double t : across({0, 1}))
        EXPECT_THAT(arc->eval(t), IsNear(onHyperbola(arc->eval(t).x())));
    EXPECT_THAT(arc->eval(1), IsNear(onHyperbola(3)));
    // With everything on one line the result must be that line at even speed: a quarter of the way
    // to 2 is 0.5.
    EXPECT_THAT(Bola_2_Spline({}, kX, 2 * kX, kX, kX)->eval(0.25), IsNear(0.5, 0, 0));
    // The tangents at the ends of a half circle are parallel and have no point where they meet.
    EXPECT_FALSE(Bola_2_Spline(kX, kY, -kX, kY, kY)->isDefined()) << "a half circle";
}

} // namespace
