/*
 * Checks the envelope that a body offers, in which regions stand for faces, contours for loops and
 * jordons for coedges. A box proves orientation, closure and the native links back to the body, a
 * mixed list shows which bodies get regions, and a loop that is altered in place shows what
 * remains when edges or coedges are missing.
 */
#include "Bodies.h"
#include "document/IGES_DocTraits.h"
#include "toolkit/brep/Gk_Envelope.h"

namespace {

using Envelope = LibraryTest;

TEST_F(Envelope, ABoxGivesSixOutwardRegionsWithClosedContours)
{
    const auto body = built(Prism{});
    const Gk_EnvelopeHandle envelope = body->getEnvelope();
    const auto regions = envelope->getRegionList();
    ASSERT_EQ(regions.size(), 6U);
    // Each call makes new regions, so one list is kept for all the comparisons below.
    EXPECT_NE(envelope->getRegionList()[0], regions[0]);

    int reversed = 0;
    for (int i = 0; i < 6; ++i) {
        const IGES_FaceTagHandle face = body->getFaceAt(i);
        const Gk_Surface3Handle surface = regions[i]->getSurface();
        EXPECT_TRUE(regions[i]->getSpan().u().isSame(face->getSpan().u(), 0));
        const auto contours = regions[i]->getContourList();
        ASSERT_EQ(contours.size(), 1U);
        EXPECT_FALSE(contours[0]->isKnownOuter());
        const auto jordons = contours[0]->getJordonList();
        ASSERT_EQ(jordons.size(), 4U);
        EXPECT_EQ(jordons[3]->getSurface(), surface);
        const VEXAPoint3D corner = jordons[0]->getStart();
        Gk_Flat3 flat;
        surface->invert(corner, &flat);
        // The point (0, 0, 0.5) lies inside the box, so the way from it to a face's corner must
        // agree with an outward normal. On top, the normal (0, 0, 1) and a corner at z = 1 give
        // 0.5.
        EXPECT_GT(flat.normal().Dot(corner - VEXAPoint3D(0, 0, 0.5)), 0);

        for (int k = 0; k < 4; ++k) {
            const Gk_Jordon& jordon = *jordons[k];
            // A reversed jordon runs over the negated parameters of its curve. With a domain of
            // [-1, 0] it starts at curve parameter 1 and ends at 0.
            const double sign = jordon.isReversed() ? -1 : 1;
            reversed += jordon.isReversed();
            EXPECT_EQ(jordon.getNative(), face->getLoopAt(0)->getCoedgeAt(k).get());
            EXPECT_EQ(jordon.getEnd(), jordons[(k + 1) % 4]->getStart());
            EXPECT_THAT(jordon.getCurve()->eval(sign * jordon.getDomain().low()), IsNear(jordon.getStart()));
            EXPECT_THAT(jordon.getCurve()->eval(sign * jordon.getDomain().high()), IsNear(jordon.getEnd()));
            EXPECT_FALSE(jordon.getPCurve());
        }
    }
    // Each of the 12 edges is used by two faces in opposite directions, so half of the 24 jordons
    // are reversed.
    EXPECT_EQ(reversed, 12);

    VEXABox3D box;
    EXPECT_EQ(envelope->GetBoundingBox(box), VEXAResult::Success);
    EXPECT_THAT(box.minimum(), IsNear(-10, -10, 0));
    EXPECT_THAT(box.maximum(), IsNear(10, 10, 1));
}

TEST_F(Envelope, OnlyASolidHasRegions)
{
    // The sheet gets an envelope without regions, the three-sided prism gets 3 + 2 = 5, and the
    // null handle keeps its place in the result as a null envelope.
    const std::vector bodies{built(square()), built(Prism{.sides = 3}), IGES_BodyTagHandle()};
    const auto envelopes = IGES_DocTraits::getEnvelope(bodies);
    ASSERT_EQ(envelopes.size(), 3U);
    VEXABox3D box;
    EXPECT_THAT(envelopes[0]->getRegionList(), IsEmpty());
    EXPECT_EQ(envelopes[0]->GetBoundingBox(box), VEXAResult::Failure);
    EXPECT_EQ(envelopes[1]->getRegionList().size(), 5U);
    EXPECT_FALSE(envelopes[2]);
}

TEST_F(Envelope, ToleratesCoedgesWithoutEdgeAndLoopsWithoutCoedges)
{
    const auto body = built(Prism{});
    const IGES_LoopTagHandle loop = firstLoop(body);
    const auto coedges = loop->getCoedges();

    // A coedge without an edge still yields a jordon, but one without a curve.
    loop->setCoedgeVector({vexa::make<IGES_CoedgeTag>()});
    const auto region = body->getEnvelope()->getRegionList()[0];
    EXPECT_FALSE(region->getContourList().at(0)->getJordonList().at(0)->getCurve());

    // With no coedges left the region still stands at index 0, though without a surface.
    loop->setCoedgeVector({});
    EXPECT_FALSE(body->getEnvelope()->getRegionList()[0]->getSurface());
    loop->setCoedgeVector(coedges);
}

} // namespace
