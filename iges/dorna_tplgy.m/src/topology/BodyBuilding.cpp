/// \file
/// The life of a body: gathering, building, moving and releasing.

#include "Building.h"
#include "IGES_BodyVertexMap.h"
#include "TagMover.h"
#include "entities/iges_edgelist_504.h"
#include "entities/iges_msbo_186.h"
#include "entities/iges_shell_514.h"
#include "file/iges_entity_factory.h"
#include "toolkit/base/VEXAWarningEvent.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/Iges_SheetBody.h"
#include "topology/Iges_SolidBody.h"
#include "topology/Iges_WireBody.h"

namespace {

template <class Part>
Part& ensure(VEXAHandle<Part>& part, IGES_BodyTag* owner)
{
    if (!part)
        part = vexa::make<Part>(owner);
    return *part;
}

/// The faces that the shells of a solid 186 name.
std::size_t facesNamedBy(const iges_entityHandle& entity)
{
    const auto* solid = iges::entityAs<iges_msbo_186>(entity);
    if (!solid)
        return 0;
    std::size_t faces = solid->GetShell() ? solid->GetShell()->faces().size() : 0;
    for (int i = 0; i < solid->GetNoOfVoidShells(); ++i)
        if (const iges_shell_514Handle shell = solid->GetVoidShell(i))
            faces += shell->faces().size();
    return faces;
}

} // namespace

IGES_BodyTag::IGES_BodyTag() = default;

IGES_BodyTag::IGES_BodyTag(const iges_entityHandle& entity, bool groupChild)
{
    setData(entity);
    if (solid_)
        solid_->SetGroupChildFlag(groupChild);
}

IGES_BodyTag::IGES_BodyTag(const VEXADynamicArray<iges_entityHandle>& entities)
{
    for (const auto& entity : entities)
        setData(entity);
}

IGES_BodyTag::~IGES_BodyTag()
{
    releaseForGood();
}

void IGES_BodyTag::setData(const iges_entityHandle& entity)
{
    using iges::EntityType;
    const int type = entity ? entity->entity_id() : EntityType::Null;
    if (type == EntityType::ManifoldSolid)
        ensure(solid_, this).addLump(entity);
    else if (isFaceType(type) || type == EntityType::Face)
        ensure(sheet_, this).addFace(entity);
    else if (isCurveType(type) || type == EntityType::CurveOnSurface || type == EntityType::Point)
        ensure(wire_, this).addWire(entity);
}

void IGES_BodyTag::addSheetBody(const iges_entityHandle& entity)
{
    ensure(sheet_, this).addBaseElement(entity);
    sheet_->setFreeSurfId(true);
}

void IGES_BodyTag::addFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity)
{
    ensure(sheet_, this).addFreeSurfaceFace(face, entity);
}

bool IGES_BodyTag::addFaceFromEntity(const iges_entityHandle& entity, bool sense)
{
    const IGES_FaceTagHandle face = iges::buildFace(entity, nullptr, sense);
    if (face)
        iges::undoOnFailure([&] { addFace(face, entity); }, [&] { face->detach(); });
    return face.IsValid();
}

void IGES_BodyTag::addTopolFaceasTrim(const IGES_BodyTagHandle& other)
{
    ensure(sheet_, this).addMSBOFace(other);
}

bool IGES_BodyTag::Preprocess()
{
    if (std::exchange(preprocessed_, true))
        return true;
    if (solid_ && !solid_->isEmpty()) {
        buildSolid();
        return false;
    }
    if (sheet_)
        sheet_->createFaces();
    const bool healed = wire_ && wire_->createWires();
    // Its last scope is over, and a file may have very many small bodies.
    vertexMap_.reset();
    return healed || (sheet_ && !sheet_->isEmpty());
}

// A solid about to be written is often judged without this building (iges::verdictWithoutTopology in
// SolidVerdict.cpp), which foretells its outcome: its warnings, losses and verdict. A change to what this
// reports, or to how faces, loops and partners are built and checked, must be made there too.
void IGES_BodyTag::buildSolid()
{
    ensureVertexMap().faces = facesNamedBy(solid_->getElem());
    if (!vexa::attempt([this] { solid_->CreateLump(solid_->getElem()); }))
        iges::reportFailedEntity(solid_->getElem());
    solid_->checkBuiltTopology();
    // Its only scope is over. Its tables name the vertices without holding them, so that each vertex
    // dies with its last edge, in the walk that lets the solid go.
    vertexMap_.reset();
    if (solid_->isTopologyBad()) {
        warnOfUnstitching(solidNumber());
        ProcessBadTopology(solid_->getFaces());
    }
}

void IGES_BodyTag::warnOfUnstitching(int number)
{
    VEXCEventBus::Fire(
        VEXAWarningEvent(kUnstitchingWarning, number > 0 ? std::optional(number) : std::nullopt));
}

void IGES_BodyTag::ProcessBadTopology(const VEXADynamicArray<IGES_FaceTagHandle>& faces)
{
    ensure(sheet_, this).ProcessBadTopol(faces);
}

void IGES_BodyTag::apply(const VEXAMorph3D& morph)
{
    iges::TagMover mover(morph);
    for (iges::BodyPart* part : parts())
        if (part)
            part->move(mover);
}

void IGES_BodyTag::apply(std::span<const IGES_BodyTagHandle> bodies, const VEXAMorph3D& morph)
{
    iges::TagMover mover(morph);
    for (const IGES_BodyTagHandle& body : bodies)
        for (iges::BodyPart* part : body->parts())
            if (part)
                part->move(mover);
}

void IGES_BodyTag::release()
{
    vertexMap_.reset();
    if (solid_)
        solid_->unHook();
    if (sheet_)
        sheet_->unHook();
    if (wire_)
        wire_->unHook();
}

void IGES_BodyTag::releaseForGood()
{
    // Unhooking and destroying a large solid or sheet in two walks would bring every tag into the cache
    // twice. A part that nobody else holds can be read by nobody after, so it lets its tags go as it goes.
    vertexMap_.reset();
    if (solid_ && solid_->IsShared())
        solid_->unHook();
    else if (solid_)
        solid_->dismantle();
    if (sheet_ && sheet_->IsShared())
        sheet_->unHook();
    else if (sheet_)
        sheet_->dismantle();
    if (wire_)
        wire_->unHook();
}

bool IGES_BodyTag::Postprocess()
{
    releaseForGood();
    solid_.reset();
    wire_.reset();
    sheet_.reset();
    return true;
}

IGES_BodyVertexMap& IGES_BodyTag::ensureVertexMap()
{
    if (!vertexMap_)
        vertexMap_ = std::make_unique<IGES_BodyVertexMap>();
    return *vertexMap_;
}

void IGES_BodyTag::AddVertexToMap(const iges_genpoint3& position, const IGES_VertexTagHandle& vertex)
{
    ensureVertexMap().byPosition[position.coordinates()] = vertex;
}

void IGES_BodyTag::AddVertexToMap(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex)
{
    ensureVertexMap().byObject[point] = vertex;
}

IGES_VertexTagHandle IGES_BodyTag::GetVertexFromMap(const iges_genpoint3& position) const
{
    return vertexMap_ ? vertexMap_->byPosition.find(position.coordinates()) : nullptr;
}

IGES_VertexTagHandle IGES_BodyTag::GetVertexFromMap(const iges_genpoint3Handle& point) const
{
    const IGES_VertexTagHandle* found = vertexMap_ ? vertexMap_->byObject.find(point) : nullptr;
    return found ? *found : nullptr;
}

IGES_VertexTagHandle& IGES_BodyTag::VertexEntryInMap(const VEXAPoint3D& position)
{
    return ensureVertexMap().byPosition[position];
}

IGES_VertexTagHandle& IGES_BodyTag::VertexEntryInMap(const iges_genpoint3Handle& point)
{
    return ensureVertexMap().byObject[point];
}

IGES_VertexTag** IGES_BodyTag::VertexEntryInMap(const iges::VertexReference& entry,
                                                const iges_genpoint3& point)
{
    IGES_BodyVertexMap& map = ensureVertexMap();
    const std::span<IGES_VertexTag*> table =
        entry.list ? map.byEntry.tableOf(entry.list, iges::tabledEntries(map.faces))
                   : std::span<IGES_VertexTag*>();
    if (entry.index < 1 || static_cast<std::size_t>(entry.index) > table.size())
        return nullptr;
    IGES_VertexTag*& vertex = table[entry.index - 1];
    // The count is asked only until the entry has a vertex, since the point is seldom in the cache. Nothing
    // that builds a body gives the point another holder.
    return vertex || point.GetReferenceCount() == 1 ? &vertex : nullptr;
}

void IGES_BodyTag::ParkVertex(const IGES_VertexTagHandle& vertex)
{
    if (vertexMap_ && vertex)
        vertexMap_->parked.push_back(vertex);
}

void IGES_BodyTag::ClearVertexMap()
{
    if (vertexMap_)
        vertexMap_->clear();
}
