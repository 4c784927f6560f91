#pragma once

#include "host/outline/LoopTracer.h"

#include <optional>
#include <vector>

namespace host {

/// A face as regions of a parameter plane, bounded by loops that close there.
struct FaceOutline {
    /// A loop that runs counter-clockwise, then its holes, clockwise.
    using Region = std::vector<TracedLoop>;

    /// The face's surface, with its seams moved out of the face's way and a plane's axes made square.
    /// Its normals are those of the original.
    Gk_BaseSurface3Handle surface;
    /// One, unless a seam has to part the face, as with a thread. None when the face has no area.
    std::vector<Region> regions;
    double size = 0; ///< The face's extent in space, roughly.

    /// The loop of the model's face that counts as its outer one.
    int outerLoop = 0;
    /// How the face's loops run, where its shape alone tells.
    LoopSense foundSense = LoopSense::Unknown;
    /// False when a loop had no usable curve, and was left out.
    bool complete = true;

    /// The chart of the face's own surface.
    std::optional<SurfaceChart> tracedOn;

    /// The chart of `surface`.
    [[nodiscard]] SurfaceChart chart() const;
    /// The smallest rectangle that holds the region.
    [[nodiscard]] Gk_Span spanOf(const Region& region) const;
};

/// `sense` matters only where both sides of a loop are finite, as on a sphere.
[[nodiscard]] FaceOutline outlineOf(const Body& body, const Face& face, LoopSense sense);

/// The sense of the loops of a solid's shell: that of its first face whose shape tells.
[[nodiscard]] LoopSense loopSenseOf(const Body& body, const Shell& shell);

} // namespace host
