#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAMorph.h"
#include "topology/Handles.h"

namespace iges {

class TagMover;

/// What the solid, sheet and wire parts of a body share: the entities gathered, called elements, from
/// which the part builds its topology. See Handles.h for ownership.
class VEXAIGES_API BodyPart : public VEXAReferenceCount {
public:
    /// Most parts have one element, and a file may have very many bodies.
    using Elements = vexa::PooledVector<iges_entityHandle>;

    /// The first element, or null.
    [[nodiscard]] iges_entityHandle getElem() const;
    [[nodiscard]] const Elements& getElements() const { return elements_; }
    [[nodiscard]] bool isEmpty() const { return elements_.empty(); }

    /// Moves the tags, each once. A part without topology hands the morph to its elements instead.
    void apply(const VEXAMorph3D& morph);
    /// The same, as one step of moving a whole body.
    virtual void move(TagMover& mover) = 0;

protected:
    explicit BodyPart(IGES_BodyTag* owner) : owner_(owner) {}
    BodyPart(const iges_entityHandle& element, IGES_BodyTag* owner) : elements_{element}, owner_(owner) {}

    /// Forgets the owner and nulls the elements; their number stays.
    void dropLinks();

    Elements elements_;
    IGES_BodyTag* owner_;
};

} // namespace iges
