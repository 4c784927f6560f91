#pragma once

#include "topology/BodyPart.h"

/// The manifold solids 186 of a body.
class VEXAIGES_API Iges_SolidBody final : public iges::BodyPart {
public:
    explicit Iges_SolidBody(IGES_BodyTag* owner) : BodyPart(owner) {}
    Iges_SolidBody(const iges_entityHandle& element, IGES_BodyTag* owner) : BodyPart(element, owner) {}

    /// Gathers a 186; builds nothing.
    void addLump(const iges_entityHandle& solid) { elements_.push_back(solid); }
    /// Builds the lump of a 186.
    void CreateLump(const iges_entityHandle& solid);

    /// Marks the topology bad unless every edge is used once in each direction and every loop runs from
    /// vertex to vertex. A group's child is not checked.
    void checkTopology();
    /// The same, for the lump just made by CreateLump: it tallied the uses of its edges as it was built,
    /// and where those pair off, the walk over every tag is spared.
    void checkBuiltTopology();
    /// Repairs the built solid. First it closes every loop: it orders and turns runs of coedges, and merges
    /// the vertices on the two sides of a gap, however wide. If all loops then close, it turns the faces of
    /// each shell to agree with the largest set of them that agree already.
    ///
    /// What cannot be mended leaves a line on the diagnostics sink. That includes a loop whose runs offer
    /// more than two ways to go on at once, as four or more shuffled runs do. Faces and edges keep their
    /// indices, and isTopologyBad() keeps its answer until the next checkTopology().
    void refineTopology();
    [[nodiscard]] bool isTopologyBad() const { return topologyBad_; }
    void SetGroupChildFlag(bool groupChild) { groupChild_ = groupChild; }

    [[nodiscard]] int getNumberOfLumps() const { return static_cast<int>(lumps_.size()); }
    [[nodiscard]] IGES_LumpTagHandle getLumpAt(int index) const;
    [[nodiscard]] VEXADynamicArray<IGES_ShellTagHandle> getShells() const;
    /// The distinct faces, and edges, of all shells in order. Listed on first use and kept.
    [[nodiscard]] const VEXADynamicArray<IGES_FaceTagHandle>& getFaces() const;
    [[nodiscard]] const VEXADynamicArray<IGES_EdgeTagHandle>& getEdges() const;

    void move(iges::TagMover& mover) override;
    void unHook();
    /// Unhooks, and lets go of the lumps and the lists as it goes, so that what nobody else holds dies
    /// while it is still in the cache. For a part that only its body holds, which is letting it go.
    void dismantle();

private:
    VEXADynamicArray<IGES_LumpTagHandle> lumps_;
    mutable VEXADynamicArray<IGES_FaceTagHandle> faces_;
    mutable VEXADynamicArray<IGES_EdgeTagHandle> edges_;
    bool topologyBad_ = false;
    bool groupChild_ = false;
};
