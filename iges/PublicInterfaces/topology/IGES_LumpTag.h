#pragma once

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAMorph.h"
#include "topology/Handles.h"

class iges_msbo_186;
class VEXAStreamFormatter;
using iges_msbo_186Handle = VEXAHandle<iges_msbo_186>;

/// A manifold solid 186: its outer shell, then its voids. See Handles.h for ownership.
class VEXAIGES_API IGES_LumpTag final : public IGES_EntityTag {
public:
    /// What building the shells saw of the uses of their edges. While each edge is met once each way,
    /// the partners are known to be sound without a walk over the tags, which the cache has long lost
    /// by then. It speaks for the lump as built, and for no later change.
    struct UseTally {
        std::size_t edges = 0;   ///< Edges made at a first use.
        std::size_t pairs = 0;   ///< Second uses, each against the first.
        std::size_t coedges = 0; ///< In the loops of the faces kept.
        bool irregular = false;  ///< A further use, a second use the same way, or a loop whose coedges do
                                 ///< not run from vertex to vertex.

        /// Every coedge kept has one partner, which runs the other way, and shares a vertex with each
        /// neighbour: what Iges_SolidBody::checkTopology asks. A coedge that has left its ring, as those
        /// of a face that failed do, leaves the counts unequal.
        [[nodiscard]] bool pairsEveryUse() const
        {
            return !irregular && pairs == edges && coedges == 2 * pairs;
        }
    };

    /// Builds the shells. A void that fails is reported and left out; for the outer shell it throws.
    IGES_LumpTag(const iges_msbo_186Handle& solid, IGES_BodyTag* body);

    [[nodiscard]] iges_entityHandle getIGESEntity() const override;
    [[nodiscard]] const iges_msbo_186Handle& getEnt() const { return solid_; }
    [[nodiscard]] bool isSolid() const { return true; }

    [[nodiscard]] int getNumberOfShells() const { return static_cast<int>(shells_.size()); }
    [[nodiscard]] IGES_ShellTagHandle getShellAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_ShellTagHandle>& getShells() const { return shells_; }
    /// Of the shells' edges, which the shells' faces share among themselves.
    [[nodiscard]] UseTally& useTally() { return useTally_; }
    [[nodiscard]] const UseTally& useTally() const { return useTally_; }

    /// Moves each surface, curve and vertex once; while a file is written, the 186 as well.
    void apply(const VEXAMorph3D& morph);

    void unHook();
    /// Unhooks, and lets go of the shells as IGES_ShellTag::dismantle does with faces. For an owner
    /// that is letting the lump go for good, and that nobody else reads through.
    void dismantle();
    /// Writes nothing.
    void dump(VEXAStreamFormatter&) const {}

private:
    void setShellTagVector();

    iges_msbo_186Handle solid_;
    IGES_BodyTag* body_;
    VEXADynamicArray<IGES_ShellTagHandle> shells_;
    UseTally useTally_;
};
