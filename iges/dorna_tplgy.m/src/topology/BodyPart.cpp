/*
 * Moves a part with a mover made for that one call, and cuts its links to elements and owner.
 */
#include "topology/BodyPart.h"

#include "TagMover.h"

namespace iges {

iges_entityHandle BodyPart::getElem() const
{
    return vexa::itemAt(elements_, 0);
}

void BodyPart::apply(const VEXAMorph3D& morph)
{
    TagMover mover(morph);
    move(mover);
}

void BodyPart::dropLinks()
{
    for (iges_entityHandle& element : elements_)
        element.reset();
    owner_ = nullptr;
}

} // namespace iges
