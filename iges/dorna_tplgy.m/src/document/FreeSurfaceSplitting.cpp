/*
 * Counts the pieces into which a free surface of revolution, tabulated cylinder or ruled surface
 * splits, and adds a matching body to the document. preprocessFreeSurfaces picks the method by
 * entity type; each method checks its input, obtains a piece count and passes it to addPieces.
 * There one new body receives a sheet body per piece and goes to appendSolid, whose answer travels
 * back as the result.
 */
#include "document/IGES_DocumentTag.h"
#include "entities/iges_revsurf_120.h"
#include "geometry/IGES_SurfaceTagUtil.h"
#include "topology/IGES_BodyTag.h"

using iges::EntityType;

namespace {

using Splitter = bool (*)(const iges_entityHandle&, VEXADynamicArray<IGES_SurfaceTagHandle>&);

// The surface must not be null. One of another type counts as zero pieces, and the splitter's own
// return value is ignored in favour of the list it fills.
std::size_t countPieces(const iges_entityHandle& surface, int type, Splitter split)
{
    VEXADynamicArray<IGES_SurfaceTagHandle> pieces;
    if (surface->entity_id() == type)
        split(surface, pieces);
    return pieces.size();
}

} // namespace

// An entity that is no surface gives true and leaves split alone. A surface of a type not listed
// returns split as the caller set it, so it must be initialised.
bool IGES_DocumentTag::preprocessFreeSurfaces(const iges_entityHandle& entity, bool& split)
{
    if (!vexa::handle_cast<iges_surface>(entity))
        return true;
    switch (entity->entity_id()) {
    case EntityType::SurfaceOfRevolution: split = splitSpunWithIntxtingAxisDirectrix(entity); break;
    case EntityType::TabulatedCylinder: split = splitSweepsWithCompstCrvs(entity); break;
    case EntityType::RuledSurface: split = splitRuledWithCompstCrvs(entity); break;
    }
    return split;
}

bool IGES_DocumentTag::splitRuledWithCompstCrvs(const iges_entityHandle& entity)
{
    return !entity || !entity->is_Valid() ||
           addPieces(entity, countPieces(entity, EntityType::RuledSurface,
                                         IGES_SurfaceTagUtil::splitRuledWithCompstCurves));
}

bool IGES_DocumentTag::splitSweepsWithCompstCrvs(const iges_entityHandle& entity)
{
    return !entity || !entity->is_Valid() ||
           addPieces(entity, countPieces(entity, EntityType::TabulatedCylinder,
                                         IGES_SurfaceTagUtil::splitSweepsWithCompstCurves));
}

// Unlike the two methods above, a null entity gives false here. So does a directrix that is
// neither an arc nor a B-spline, without splitSpun being called.
bool IGES_DocumentTag::splitSpunWithIntxtingAxisDirectrix(const iges_entityHandle& entity)
{
    const auto revolution = vexa::handle_cast<iges_revsurf_120>(entity);
    if (!revolution || !revolution->get_directrix())
        return false;
    const int generatrix = revolution->get_directrix()->entity_id();
    return (generatrix == EntityType::CircularArc || generatrix == EntityType::BSplineCurve) &&
           addPieces(entity, iges::splitSpun(entity).size());
}

// A count of zero leaves the body empty, so appendSolid refuses it and the result is false.
bool IGES_DocumentTag::addPieces(const iges_entityHandle& surface, std::size_t pieceCount)
{
    const IGES_BodyTagHandle body = createSolid();
    for (std::size_t i = 0; i < pieceCount; ++i)
        body->addSheetBody(surface);
    return appendSolid(body);
}
