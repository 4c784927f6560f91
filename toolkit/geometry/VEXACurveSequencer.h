#pragma once

#include "toolkit/geometry/VEXASequenceBaseCurve.h"

#include <vector>

/// Curves that follow each other head to tail.
class VEXA_TOOLKIT_API crvChain final : public VEXAReferenceCount {
public:
    /// Whether the end lies within the sequencer's tolerance of the start.
    [[nodiscard]] bool closed() const { return closed_; }
    [[nodiscard]] const VEXAPoint3D& startPt() const { return start_; }
    [[nodiscard]] const VEXAPoint3D& endPt() const { return end_; }

    /// Null past the end.
    [[nodiscard]] VEXASequenceBaseCurveHandle getLinkCurve(int link) const;
    /// The length of a coarse polygon along the curve; -1.0 past the end.
    [[nodiscard]] double getLinklength(int link) const;
    /// Of all links.
    [[nodiscard]] double length() const;

private:
    friend class VEXACurveSequencer;

    std::vector<VEXASequenceBaseCurveHandle> curves_;
    VEXAPoint3D start_;
    VEXAPoint3D end_;
    bool closed_ = false;
};

using crvChainHandle = VEXAHandle<crvChain>;

/// Puts curves of any order and direction into chains, by always joining the nearest ends.
///
/// The first curve is never turned. It lies in the first chain, and leads it unless that stays open.
class VEXA_TOOLKIT_API VEXACurveSequencer {
public:
    using Curves = std::vector<VEXASequenceBaseCurveHandle>;

    /// Ends up to `tolerance` apart are joined. Null curves, and those without geometry, are left out.
    VEXACurveSequencer(Curves curves, double tolerance) : curves_(std::move(curves)), tolerance_(tolerance) {}

    /// Forms the chains, reversing curves as needed, and gives their number.
    int order();
    /// Gives every curve the direction it had before order().
    void resetCrvDir();

    /// The widest gap within a chain, or from an open chain to the next one.
    [[nodiscard]] double getGap() const { return gap_; }
    /// Null past the end.
    [[nodiscard]] crvChainHandle getChain(int index) const;
    /// The curves of `count` chains from the chain `first` on.
    [[nodiscard]] Curves getFlatSeq(int first, int count) const;
    /// The same, rotated to start at the given link.
    [[nodiscard]] Curves getPosCurve(int first, int count, int link) const;

private:
    Curves curves_;
    double tolerance_;
    double gap_ = 0;
    std::vector<crvChainHandle> chains_;
    Curves turned_;
};
