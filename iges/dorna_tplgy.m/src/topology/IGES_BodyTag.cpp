/// \file
/// What a body answers. For how it comes to be, see BodyBuilding.cpp.

#include "topology/IGES_BodyTag.h"

#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_NativeEnvelope.h"
#include "topology/IGES_VertexTag.h"
#include "topology/Iges_SheetBody.h"
#include "topology/Iges_SolidBody.h"
#include "topology/Iges_WireBody.h"

namespace {

/// One of the part's lists; an empty one when the part is missing.
template <class Part, class List>
const List& listOf(const VEXAHandle<Part>& part, const List& (Part::*list)() const)
{
    // The list is returned by reference, so the empty one has to outlive the call; each pairing of
    // Part and List has its own.
    static const List nothing;
    return part ? (*part.*list)() : nothing;
}

int countOf(const auto& list)
{
    return static_cast<int>(list.size());
}

// The order of the array is the order of preference, and null comes back when no part is there.
const iges::BodyPart* firstPresent(const std::array<iges::BodyPart*, 3>& parts)
{
    for (const iges::BodyPart* part : parts)
        if (part)
            return part;
    return nullptr;
}

} // namespace

// Solid before sheet before wire is the precedence that firstPresent reads from this array. The
// pointers are borrowed from the body, and a missing part is null.
std::array<iges::BodyPart*, 3> IGES_BodyTag::parts() const
{
    return {solid_.get(), sheet_.get(), wire_.get()};
}

// Tells only which parts exist: a solid with bad topology still answers Solid, even beside a
// sheet, where IsTopologyBody says no.
IGES_BodyTag::IgesType IGES_BodyTag::getIgesEntType() const
{
    return solid_ ? Solid : sheet_ ? Sheet : wire_ ? Wire : None;
}

// Asks the first part present and no other, so a sheet or wire behind a solid has no say.
bool IGES_BodyTag::isEmpty() const
{
    const iges::BodyPart* part = firstPresent(parts());
    return !part || part->isEmpty();
}

bool IGES_BodyTag::isTopolBad() const
{
    return solid_ && solid_->isTopologyBad();
}

// The directory entry line of the solid's entity, if there is one and its line is above zero; else
// the number kept from the source. A line of 0 thus gives sourceNumber_.
int IGES_BodyTag::solidNumber() const
{
    const iges_entityHandle solid = solid_ ? solid_->getElem() : iges_entityHandle();
    return solid && solid->DE_line() > 0 ? solid->DE_line() : sourceNumber_;
}

// Bad topology disqualifies the solid only if a sheet can stand in: a bad solid with a sheet gives
// false, a bad solid alone gives true.
bool IGES_BodyTag::IsTopologyBody() const
{
    return solid_ && !(isTopolBad() && sheet_);
}

// Without `ofSolid` the solid is passed over, and the sheet, then the wire, is asked. The result
// is null if none of them is there.
iges_entityHandle IGES_BodyTag::firstElement(bool ofSolid) const
{
    const iges::BodyPart* part = firstPresent({ofSolid ? solid_.get() : nullptr, sheet_.get(), wire_.get()});
    return part ? part->getElem() : nullptr;
}

// A solid with bad topology is skipped even when nothing else is present, and the answer is then
// null.
iges_entityHandle IGES_BodyTag::getIGESEntity() const
{
    return firstElement(!isTopolBad());
}

// Here an empty solid is what gets passed over; bad topology does not matter, unlike in
// getIGESEntity.
iges_entityHandle IGES_BodyTag::getIGESEntityForAttribsQuery() const
{
    return firstElement(solid_ && !solid_->isEmpty());
}

void IGES_BodyTag::setAttribs(const iges_entity_attribs& attributes)
{
    for (const iges::BodyPart* part : parts()) {
        if (!part)
            continue;
        for (const auto& element : part->getElements()) {
            if (element)
                element->setAttrib(attributes);
            // Only the first element of a solid is given the attributes, while sheets and wires
            // have all theirs set. The break stands outside the test above, so a null first
            // element ends the walk as well.
            if (part == solid_.get())
                break;
        }
    }
}

// Copies the elements of the first part present, whereas getNumEnt adds up all parts. With one
// element in the solid and three in the sheet, this returns one and getNumEnt returns 4, so that
// count must not bound an index into this list.
VEXADynamicArray<iges_entityHandle> IGES_BodyTag::getElements() const
{
    const iges::BodyPart* part = firstPresent(parts());
    if (!part)
        return {};
    return {part->getElements().begin(), part->getElements().end()};
}

int IGES_BodyTag::getNumEnt() const
{
    int count = 0;
    for (const iges::BodyPart* part : parts())
        count += part ? countOf(part->getElements()) : 0;
    return count;
}

// The index is ignored for a solid and handed on unchanged for a sheet. For a wire it is one
// higher than getWireEdgeAt takes: 3 asks for edge 2, and 0 or less gives null.
iges_ent_infoHandle IGES_BodyTag::getIGESInfo(int index) const
{
    if (solid_)
        return solid_->getElem();
    if (sheet_) {
        const IGES_FaceTagHandle face = getTrimFaceAt(index);
        return face ? face->getIGESInfo() : nullptr;
    }
    const IGES_EdgeTagHandle edge = index > 0 ? getWireEdgeAt(index - 1) : nullptr;
    return edge ? edge->getIGESInfo() : nullptr;
}

Gk_EnvelopeHandle IGES_BodyTag::getEnvelope() const
{
    return vexa::make<IGES_NativeEnvelope>(this);
}

// Extends the caller's box by the end points of the solid's edges without clearing it first. With
// no solid the box stays as it came, and the result is Success all the same.
VEXAResult IGES_BodyTag::GetBoundingBox(VEXABox3D& box) const
{
    for (const auto& edge : getEdges())
        for (const IGES_VertexTag* vertex : {edge->getStartVertex().get(), edge->getEndVertex().get()})
            if (vertex && vertex->getPoint())
                box.extend(*vertex->getPoint());
    return VEXAResult::Success;
}

const VEXADynamicArray<IGES_FaceTagHandle>& IGES_BodyTag::getFaces() const
{
    return listOf(solid_, &Iges_SolidBody::getFaces);
}

const VEXADynamicArray<IGES_EdgeTagHandle>& IGES_BodyTag::getEdges() const
{
    return listOf(solid_, &Iges_SolidBody::getEdges);
}

// The list behind both getNumberOfEdges and getEdgeAt, which must agree for an index to be valid.
// A bad solid yields to the sheet's edges, or to none without a sheet, while getEdges still gives
// the solid's.
const VEXADynamicArray<IGES_EdgeTagHandle>& IGES_BodyTag::presentedEdges() const
{
    return solid_ && !isTopolBad() ? getEdges() : listOf(sheet_, &Iges_SheetBody::getEdges);
}

const VEXADynamicArray<IGES_FaceTagHandle>& IGES_BodyTag::getTrimFaces() const
{
    return listOf(sheet_, &Iges_SheetBody::getTrimFaces);
}

const VEXADynamicArray<IGES_EdgeTagHandle>& IGES_BodyTag::getWireEdges() const
{
    return listOf(wire_, &Iges_WireBody::getWireEdges);
}

const VEXADynamicArray<IGES_VertexTagHandle>& IGES_BodyTag::getDotVertices() const
{
    return listOf(wire_, &Iges_WireBody::getDotVertices);
}

int IGES_BodyTag::getNumberOfLumps() const
{
    return solid_ ? solid_->getNumberOfLumps() : 0;
}

IGES_LumpTagHandle IGES_BodyTag::getLumpAt(int index) const
{
    return solid_ ? solid_->getLumpAt(index) : nullptr;
}

// Counts the faces of the solid alone; those of a sheet are counted by getNumberOfTrimFaces.
int IGES_BodyTag::getNumberOfFaces() const
{
    return countOf(getFaces());
}

IGES_FaceTagHandle IGES_BodyTag::getFaceAt(int index) const
{
    return vexa::itemAt(getFaces(), index);
}

int IGES_BodyTag::getNumberOfEdges() const
{
    return countOf(presentedEdges());
}

IGES_EdgeTagHandle IGES_BodyTag::getEdgeAt(int index) const
{
    return vexa::itemAt(presentedEdges(), index);
}

int IGES_BodyTag::GetNumberOfShellsFromBody() const
{
    return sheet_ ? countOf(sheet_->getShells()) : 0;
}

IGES_ShellTagHandle IGES_BodyTag::GetShellFromBodyAt(int index) const
{
    return sheet_ ? sheet_->GetShellFromBodyAt(index) : nullptr;
}

int IGES_BodyTag::getNumberOfTrimFaces() const
{
    return countOf(getTrimFaces());
}

IGES_FaceTagHandle IGES_BodyTag::getTrimFaceAt(int index) const
{
    return vexa::itemAt(getTrimFaces(), index);
}

int IGES_BodyTag::getNumberOfWireEdges() const
{
    return countOf(getWireEdges());
}

IGES_EdgeTagHandle IGES_BodyTag::getWireEdgeAt(int index) const
{
    return wire_ ? wire_->getWireEdgeAt(index) : nullptr;
}

int IGES_BodyTag::getNumberOfDotVertices() const
{
    return countOf(getDotVertices());
}

IGES_VertexTagHandle IGES_BodyTag::getDotVertexAt(int index) const
{
    return wire_ ? wire_->getDotVertexAt(index) : nullptr;
}

// The count is what FillWireVertexList returns, not the size of a list as in getNumberOfWireEdges.
int IGES_BodyTag::GetNumberOfWireVertices() const
{
    return wire_ ? wire_->FillWireVertexList() : 0;
}

IGES_VertexTag* IGES_BodyTag::GetWireVertexAt(int index) const
{
    return wire_ ? wire_->GetWireVertexAt(index) : nullptr;
}
