#pragma once

#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAPoint.h"

#include <optional>

class Gk_Domain;

/// The sequencer's record of where one curve of a chain starts and ends.
struct Link {
    int dimension = 0;
    VEXAPoint3D start;
    VEXAPoint3D end;
};

struct Link2D : Link {
    Link2D() { dimension = 2; }
};

struct Link3D : Link {
    Link3D() { dimension = 3; }
};

/// A bounded curve that VEXACurveSequencer can chain and turn. A 2D curve lies in the plane z = 0.
class VEXA_TOOLKIT_API VEXASequenceBaseCurve : public VEXAReferenceCount {
public:
    /// The point at `t`; nothing when the curve has no geometry.
    [[nodiscard]] virtual std::optional<VEXAPoint3D> evaluate(double t) const = 0;
    /// Turns the curve by t -> -t, so that the domain [a, b] becomes [-b, -a].
    virtual void reverse() = 0;
    /// A blank link of the curve's dimension.
    [[nodiscard]] virtual Link initializeCurveSequencer() const = 0;
    [[nodiscard]] virtual Gk_Domain getDomain() const = 0;
};

using VEXASequenceBaseCurveHandle = VEXAHandle<VEXASequenceBaseCurve>;
