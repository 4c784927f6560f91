/*
 * Builds the faces of a body that is made of separate surfaces, or of shells borrowed from another
 * body, and hands out flat lists of its faces and edges. createFaces visits the elements that no
 * face stands for yet, and for each one either splits the surface into pieces or builds a single
 * face through createFace. New shells go in through addShell, which empties the cached lists that
 * getTrimFaces and getEdges fill again on demand. While lenders_ names another body, dismantle
 * only cuts links and leaves the shells whole.
 */
#include "topology/Iges_SheetBody.h"

#include "Building.h"
#include "SourceData.h"
#include "TagMover.h"
#include "entities/iges_revsurf_120.h"
#include "geometry/IGES_SurfaceTagUtil.h"
#include "toolkit/base/ScopeExit.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_ShellTag.h"
#include "topology/Iges_SolidBody.h"
#include "topology/SpunSurfaceFaces.h"

namespace {

using iges::EntityType;
using Faces = VEXADynamicArray<IGES_FaceTagHandle>;

// The type of the directrix picks the splitter. A surface without one counts as type 0 and so goes
// to the arc splitter, as anything but a B-spline does.
void splitRevolution(const iges_entityHandle& surface, Faces& faces)
{
    const auto* revolution = iges::entityAs<iges_revsurf_120>(surface);
    const int generatrix =
        revolution && revolution->get_directrix() ? revolution->get_directrix()->entity_id() : 0;
    if (generatrix == EntityType::BSplineCurve)
        splitSpunWithSplineDirectrix(surface, faces);
    else
        splitSpunWithArcDirectrix(surface, faces);
}

/// Appends one face for each piece of a surface that the toolkit cannot take whole.
void split(const iges_entityHandle& surface, Faces& faces)
{
    // Only the sweep and ruled splitters fill this list; those for revolutions append to `faces`
    // themselves. Any other type leaves both empty, which tells createFacesOf to build one whole
    // face.
    IGES_SurfaceTagUtil::Pieces pieces;
    if (surface->entity_id() == EntityType::SurfaceOfRevolution)
        splitRevolution(surface, faces);
    else if (surface->entity_id() == EntityType::TabulatedCylinder)
        IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(surface, pieces);
    else if (surface->entity_id() == EntityType::RuledSurface)
        IGES_SurfaceTagUtil::splitRuledWithCompstCurves(surface, pieces);
    faces.reserve(faces.size() + pieces.size());
    for (const auto& piece : pieces)
        faces.push_back(vexa::make<IGES_FaceTag>(piece, surface, nullptr));
}

} // namespace

void Iges_SheetBody::forEachElementWithoutFaces(vexa::FunctionRef<void(const iges_entityHandle&)> visit) const
{
    // Most sheets are one element whose faces are yet to be built, which needs no list.
    if (shells_.empty() && elements_.size() == 1) {
        if (elements_.front())
            visit(elements_.front());
        return;
    }
    // Used twice: it first takes the entities that have faces, then each element as it is listed,
    // so that a repeated one is visited once. With elements A, A, B and a face on B, only A is
    // visited, one time.
    VEXAHashList<const iges_entity*> met;
    for (const auto& shell : shells_)
        for (const auto& face : shell->getFaces())
            met.insert(face->getIGESEntity().get());
    // Listed before the first visit, which may build faces.
    std::vector<const iges_entityHandle*> elements;
    for (const auto& element : elements_)
        if (element && met.insert(element.get()))
            elements.push_back(&element);
    // The pointers lead into elements_, so a visit must not make that list grow. createFaces keeps
    // to this: addFreeSurfaceFace appends only an entity of type Face, which split never cuts up.
    for (const iges_entityHandle* element : elements)
        visit(*element);
}

void Iges_SheetBody::createFaces()
{
    forEachElementWithoutFaces([this](const iges_entityHandle& element) {
        // Outside the attempt, so that an abort ends the whole run and is not reported as one
        // failed element.
        Gk_ErrMgr::checkAbort();
        if (!vexa::attempt([&] { createFacesOf(element); }))
            iges::reportFailedEntity(element);
    });
}

void Iges_SheetBody::createFacesOf(const iges_entityHandle& entity)
{
    Faces pieces;
    // What is not handed to a shell by the end has failed.
    const vexa::ScopeExit dropRest([&] {
        // Declared after `pieces`, so it runs while the list still exists. Pieces that were not
        // valid, or not reached because of an exception, have no shell from addFreeSurfaceFace.
        for (const auto& piece : pieces)
            if (!piece->getShell())
                piece->detach();
    });
    split(entity, pieces);
    if (pieces.empty())
        createFace(entity);
    for (const auto& piece : pieces) {
        if (piece->isValidFace())
            addFreeSurfaceFace(piece, entity);
        else
            iges::reportFailedEntity(entity);
    }
}

bool Iges_SheetBody::createFace(const iges_entityHandle& entity)
{
    if (!entity)
        return false;
    if (owner_)
        owner_->ClearVertexMap();
    // Released only at the very end; each earlier way out, by return or by exception, leaves it to
    // its destructor.
    const iges::SourceData spare(entity);
    auto shell = vexa::make<IGES_ShellTag>(owner_);
    const IGES_FaceTagHandle face = iges::buildFace(entity, shell, true);
    if (!face)
        return false;
    // If either step throws, the face is detached again.
    iges::undoOnFailure(
        [&] {
            shell->addFace(face);
            addShell(std::move(shell));
        },
        [&] { face->detach(); });
    spare.release();
    return true;
}

void Iges_SheetBody::addShell(IGES_ShellTagHandle shell)
{
    shells_.push_back(std::move(shell));
    // An empty list means "not gathered yet", so a new shell must empty both or its faces would be
    // missing from them.
    faces_.clear();
    edges_.clear();
}

void Iges_SheetBody::addFreeSurfaceFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity)
{
    if (!face)
        return;
    const auto shell = vexa::make<IGES_ShellTag>(owner_);
    shell->addFace(face);
    addShell(shell);
    face->SetShell(shell);
    if (entity && entity->entity_id() == EntityType::Face)
        elements_.push_back(entity);
    freeSurface_ = true;
}

// Shares the shells of the other body's solid, without copying them. Their face entities are
// listed as elements too, and forEachElementWithoutFaces passes over those because the faces
// already exist.
void Iges_SheetBody::addMSBOFace(const IGES_BodyTagHandle& other)
{
    if (!other || !other->solidPart())
        return;
    if (other.get() != owner_)
        lenders_.push_back(other);
    for (const auto& shell : other->solidPart()->getShells()) {
        addShell(shell);
        for (const auto& face : shell->getFaces())
            elements_.push_back(face->getIGESEntity());
    }
}

void Iges_SheetBody::ProcessBadTopol(const VEXADynamicArray<IGES_FaceTagHandle>& faces)
{
    auto shell = vexa::make<IGES_ShellTag>(owner_);
    for (const auto& face : faces)
        if (face)
            shell->addFace(face);
    addShell(std::move(shell));
}

IGES_ShellTagHandle Iges_SheetBody::GetShellFromBodyAt(int index) const
{
    return vexa::itemAt(shells_, index);
}

const VEXADynamicArray<IGES_FaceTagHandle>& Iges_SheetBody::getTrimFaces() const
{
    // The reference returned shows new contents after the next addShell, so callers should not
    // hold it across one.
    if (faces_.empty())
        faces_ = iges::facesOf(shells_);
    return faces_;
}

const VEXADynamicArray<IGES_EdgeTagHandle>& Iges_SheetBody::getEdges() const
{
    if (edges_.empty())
        edges_ = iges::edgesOf(getTrimFaces());
    return edges_;
}

void Iges_SheetBody::move(iges::TagMover& mover)
{
    for (const auto& shell : shells_)
        mover.moveFacesOf(*shell);
    // Elements that have faces are moved through their shells above, so only the others are moved
    // directly.
    forEachElementWithoutFaces([&](const iges_entityHandle& element) { mover.moveEntity(element); });
}

void Iges_SheetBody::unHook()
{
    for (const auto& shell : shells_)
        shell->unHook();
    lenders_.clear();
    dropLinks();
}

void Iges_SheetBody::dismantle()
{
    // The lender still uses its shells, and a shell's dismantle is made for one that nobody else
    // reads.
    if (!lenders_.empty()) {
        unHook();
        return;
    }
    // The lists of all faces and edges hold them too.
    faces_.clear();
    edges_.clear();
    // Taken by reference, since a shell drops its faces early only when its owner's handle and its
    // own are the last two. A copy here would make three.
    for (auto& shell : shells_) {
        shell->dismantle();
        shell.reset();
    }
    shells_.clear();
    dropLinks();
}
