#include "VEXAIgesBRepCreator.h"

#include "ImportSupport.h"
#include "file/Diagnostics.h"
#include "file/iges_options.h"
#include "representation/VEXAIgesSurfaceImporter.h"
#include "toolkit/base/Gk_ErrMgr.h"

#include <algorithm>

namespace {

using iges::Stage;
using Source = VEXABRepExporter;
namespace step = vexa::step;

constexpr double kShareOfEdges = 0.2;
constexpr double kShareOfLumps = 0.8;

/// The partner test, for a shell whose loops all refer to one edge list.
bool isClosedShell(const iges_shell_514& shell)
{
    VEXAHashMap<int, int> usesOfEdge;
    for (const iges_514_data& use : shell.faces()) {
        if (!use.face->get_surface() || use.face->loops().empty())
            return false;
        for (const auto& loop : use.face->loops())
            for (const iges_508_edge& edge : loop->edges())
                ++usesOfEdge[edge.index];
    }
    return !usesOfEdge.empty() &&
           std::ranges::all_of(usesOfEdge, [](const auto& uses) { return uses.second > 1; });
}

} // namespace

template <class Visit>
void VEXAIgesBRepCreator::walk(const VEXAIdentifier& parent, const vexa::BRepStep& step, Visit&& visit)
{
    if (!vexa::forEachChild(source_.exporter(), parent, step, visit))
        closed_ = false;
}

bool VEXAIgesBRepCreator::createSolidBody(const VEXAIdentifier& body)
{
    VEXAHashList<VEXAIdentifier> edges;
    VEXAHashList<VEXAIdentifier> vertices;
    int edgeCount = 0;
    int vertexCount = 0;
    if (VEXABRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(&source_.exporter(), body, edges, vertices,
                                                              edgeCount, vertexCount)
            .IsFailure())
        return false;

    for (const VEXAIdentifier& vertex : vertices)
        (void)vertexNumber(vertex);
    addEdges(edges);
    addLumps(body);
    source_.copyAttributes(*body_, body);
    return !body_->isEmpty();
}

int VEXAIgesBRepCreator::addVertex(const iges_genpoint3& point)
{
    vertexList_->addVertex(vexa::make<iges_genpoint3>(point));
    return vertexList_->count();
}

int VEXAIgesBRepCreator::vertexNumber(const VEXAIdentifier& vertex)
{
    if (const int* known = vertexNumbers_.find(vertex))
        return *known;
    const std::optional<VEXAPoint3D> point = source_.getVertexPoint(vertex);
    return vertexNumbers_[vertex] = point ? addVertex(iges_genpoint3(*point)) : 0;
}

void VEXAIgesBRepCreator::addEdges(const VEXAHashList<VEXAIdentifier>& edges)
{
    Stage stage("Edge", static_cast<int>(edges.size()), kShareOfEdges, Stage::Leaf);
    int number = 0;
    for (const VEXAIdentifier& edge : edges) {
        ++number;
        if (const iges_curveHandle curve = source_.importEdgeCurve(edge)) {
            addEdge(edge, curve);
            stage.passed(number);
        } else if (!source_.isPole(edge)) {
            iges::reportLostGeometryLine(0, iges::kEdgeFailed);
        }
    }
    stage.finish();
}

void VEXAIgesBRepCreator::addEdge(const VEXAIdentifier& edge, const iges_curveHandle& curve)
{
    int start = vertexNumber(source_.get(&Source::GetStartVertexFromEdge, edge));
    int end = vertexNumber(source_.get(&Source::GetEndVertexFromEdge, edge));
    // IGES has no edges without vertices, so the curve lends its ends. An edge with neither is a ring.
    if (start == 0 && end == 0)
        start = end = addVertex(iges::endsOf(curve).start);
    else if (start == 0)
        start = addVertex(iges::endsOf(curve).start);
    else if (end == 0)
        end = addVertex(iges::endsOf(curve).end);

    source_.copyAttributes(curve, edge);
    edgeList_->addEdge(curve, vertexList_, start, end);
    edgeNumbers_.insert(edge, edgeList_->count());
}

void VEXAIgesBRepCreator::addLumps(const VEXAIdentifier& body)
{
    Stage stage("Lump", vexa::countChildren(source_.exporter(), body, step::lumpsOfBody), kShareOfLumps,
                Stage::HoldsStages);
    int number = 0;
    walk(body, step::lumpsOfBody, [&](const VEXAIdentifier& lump) {
        walk(lump, step::subLumpsOfLump, [&](const VEXAIdentifier& subLump) {
            ++iges_options::iw_nmsbo;
            body_->addEnt(makeSolid(subLump));
            ++iges_options::iw_cmsbo;
        });
        stage.passed(++number);
    });
    stage.finish();
}

iges_msbo_186Handle VEXAIgesBRepCreator::makeSolid(const VEXAIdentifier& subLump)
{
    const auto solid = vexa::make<iges_msbo_186>();
    walk(subLump, step::shellsOfSubLump, [&](const VEXAIdentifier& shell) {
        const iges_shell_514Handle entity = makeShell(shell);
        closed_ = closed_ && isClosedShell(*entity);

        const VEXAIdentifier firstFace = vexa::childAt(source_.exporter(), shell, step::facesOfShell, 0);
        const bool forward = !firstFace.IsValid() || source_.sense(&Source::GetFaceOrientation, firstFace);
        if (solid->GetShell()) {
            solid->AddVoidShell(entity, forward);
        } else {
            solid->SetShell(entity);
            solid->SetOrientation(forward);
        }
    });
    closed_ = closed_ && solid->GetShell();

    for (int number = 1; number <= vertexList_->count(); ++number)
        solid->SetVertex(vertexList_->get_vertex(number));
    return solid;
}

iges_shell_514Handle VEXAIgesBRepCreator::makeShell(const VEXAIdentifier& shell)
{
    const auto entity = vexa::make<iges_shell_514>();
    Stage stage("Face", vexa::countChildren(source_.exporter(), shell, step::facesOfShell), 1.0, Stage::Leaf);
    walk(shell, step::facesOfShell, [&](const VEXAIdentifier& face) {
        const bool sense = source_.sense(&Source::GetFaceSense, face);
        entity->addFace(makeFace(face, sense), sense);
        stage.passed(entity->no_of_faces());
    });
    stage.finish();
    return entity;
}

iges_face_510Handle VEXAIgesBRepCreator::makeFace(const VEXAIdentifier& face, bool sense)
{
    const auto entity = vexa::make<iges_face_510>();
    walk(face, step::loopsOfFace, [&](const VEXAIdentifier& loop) {
        if (const iges_loop_508Handle edges = makeLoop(loop); edges->is_Valid()) {
            bool outer = false;
            (void)source_.exporter().IsLoopOuter(loop, outer);
            entity->addLoop(edges, outer);
        }
    });

    if (const VEXAIdentifier surface = source_.get(&Source::GetSurfaceFromFace, face); surface.IsValid()) {
        VEXAIgesSurfaceImporter importer(source_.geometry(), surface, sense,
                                         source_.span(face).value_or(Gk_Span()), true);
        importer.shareNets(source_.nets());
        (void)importer.importSurface();
        entity->setGeometry(source_.surfaceOfSolidFace(importer.getIgesSurface(), face));
    }
    return entity;
}

iges_loop_508Handle VEXAIgesBRepCreator::makeLoop(const VEXAIdentifier& loop)
{
    const auto entity = vexa::make<iges_loop_508>();
    entity->reserveEdges(vexa::countChildren(source_.exporter(), loop, step::coedgesOfLoop));
    walk(loop, step::coedgesOfLoop, [&](const VEXAIdentifier& coedge) {
        const bool sense = source_.sense(&Source::GetCoedgeSense, coedge);
        if (const VEXAIdentifier partner = source_.get(&Source::GetPartnerCoedge, coedge);
            partner.IsValid() && partner != coedge) {
            Gk_ErrMgr::checkAbort();
            VEXA_ASSERT(sense != source_.sense(&Source::GetCoedgeSense, partner));
        }
        if (const int* number = edgeNumbers_.find(source_.get(&Source::GetEdgeFromCoedge, coedge)))
            entity->addEdge(edgeList_, *number, sense);
    });
    return entity;
}
