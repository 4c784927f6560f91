/*
 * Prepares an IGES document's bodies for the host, links the members of its groups, and lets
 * geometry go again when memory is to be saved. Releases and post-processing run at once on the
 * main thread; requests from other threads are queued and run when the main thread calls
 * ProcessQueuedRequests. One mutex guards both queues and the making of the geometry exporter, and
 * flags let the usual calls pass without locking.
 */
#include "representation/VEXAIgesBrepExporter.h"

#include "ExporterSupport.h"
#include "document/HostOptions.h"
#include "document/IGES_OptionDoc.h"
#include "document/VEXAIGESGroup.h"
#include "file/IGES_Def.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "toolkit/base/VEXASingletonThreadPool.h"
#include "toolkit/document/VEXAConverter.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_CoedgeTag.h"
#include "topology/IGES_EdgeTag.h"
#include "topology/IGES_FaceTag.h"
#include "topology/IGES_LoopTag.h"
#include "topology/IGES_VertexTag.h"

#include <algorithm>

using iges::tagOf;

namespace {

constexpr double kLargestSourceTolerance = 0.001;

bool isMainThread()
{
    return VEXASingletonThreadPool::GetCurrentThreadID() == VEXASingletonThreadPool::MainThreadID;
}

bool savesMemory()
{
    return !iges::isSwitchedOff(IGES_OptionDoc::OptimizeMemoryUsage);
}

bool isKnown(VEXAReleaseKind kind)
{
    // Relies on the order of the enumerators: the kinds that ReleaseGeometry handles must lie
    // between Vertex and Face. A new kind outside that range has to be added here as well as to
    // the switch.
    return kind >= VEXAReleaseKind::Vertex && kind <= VEXAReleaseKind::Face;
}

/// IsVertexBody cannot tell before the body's topology is built.
bool isFreePoint(const IGES_EntityTag& member)
{
    // A member without an entity does not count as a point, so it is still linked.
    const iges_entityHandle entity = member.getIGESEntity();
    return entity && entity->entity_id() == iges::EntityType::Point;
}

/// Links each member of a group to itself, depth first, leaving out free points.
class GroupLinker {
public:
    GroupLinker(VEXARepLinker& linker, VEXARepresentation& owner) : linker_(linker), owner_(owner) {}

    void linkMembers(const VEXAIGESGroup& group)
    {
        // Groups can share a nested group, and following every path to it could take for ever.
        if (!linked_.insert(&group))
            return;
        for (int index = 0; index < group.getNumberOfEntities(); ++index) {
            const IGES_EntityTagHandle member = group.getEntityAt(index);
            if (!member || isFreePoint(*member))
                continue;
            // A nested group is linked after its members, and as a member itself. The check above
            // stops only the second walk through it: a group nested in two others is walked once
            // but linked under both.
            if (const auto* nested = dynamic_cast<VEXAIGESGroup*>(member.get()))
                linkMembers(*nested);
            const VEXAIdentifier identifier =
                iges::identifyTag(member.get(), "entity", &owner_, "IGES_EntityTag");
            linker_.AddLink({identifier, {identifier}});
        }
    }

private:
    VEXARepLinker& linker_;
    VEXARepresentation& owner_;
    VEXAHashList<const VEXAIGESGroup*> linked_;
};

// A loop is released through its coedges; positions without a coedge are passed over.
void releaseCoedges(IGES_LoopTag& loop)
{
    for (int index = 0; index < loop.getNumberOfCoedges(); ++index)
        if (const IGES_CoedgeTagHandle coedge = loop.getCoedgeAt(index))
            coedge->releaseGeometry();
}

template <class Tag, class Release>
VEXAResult releaseAs(IGES_EntityTag* item, Release release)
{
    auto* tag = vexa::downCast<Tag>(item);
    if (!tag)
        return VEXAResult::Failure;
    // std::invoke takes member functions and free functions alike, which lets releaseCoedges stand
    // beside the tags' own methods.
    std::invoke(release, *tag);
    return VEXAResult::Success;
}

} // namespace

int VEXACreateIgesBrepExporter(VEXADocument* document, VEXARepresentation*& representation)
{
    return iges::createRepresentation<VEXAIgesBrepExporter>(document, representation);
}

VEXAIgesBrepExporter::VEXAIgesBrepExporter(IGES_DocumentTag* document) : VEXADefaultBRepExporter(document) {}

IGES_DocumentTag* VEXAIgesBrepExporter::document() const
{
    return iges::documentOf(*this);
}

VEXAResult VEXAIgesBrepExporter::ProcessUserOptions()
{
    return transferImportOptions(this);
}

VEXAResult VEXAIgesBrepExporter::GetRequiredOptions(VEXAOptions& options)
{
    // The header's resolution is capped: 0.01 is handed on as 0.001, while 0.0001 stays as it is.
    // Without a document or header the option is left out, and only the healing options decide the
    // result.
    if (const VEXAIgesHeaderInfo* header = document() ? document()->getFileHeader() : nullptr)
        options.AddOption("SourceDocumentTolerance",
                          std::min(kLargestSourceTolerance, header->GetResolution()));
    return addImportHealingOptions(options);
}

VEXAResult VEXAIgesBrepExporter::DoPreProcess()
{
    IGES_DocumentTag* source = document();
    if (!source)
        return VEXAResult::Failure;
    const VEXAResult result = source->preProcess();

    const VEXAConverter* converter = GetTranslationContext();
    // Links need an output document to go into. Having no converter or no output is no failure;
    // the result remains that of the document's preprocessing.
    if (VEXADocument* output = converter ? converter->GetOutputDocument() : nullptr;
        output && result.IsSuccess()) {
        // One linker serves all groups, since its record of visited groups must last across them
        // for a shared group to be walked only once.
        GroupLinker linker(output->GetRepLinker(), *this);
        for (const VEXAIGESGroupHandle& group : source->GetGroups())
            if (group)
                linker.linkMembers(*group);
    }
    return result;
}

VEXAResult VEXAIgesBrepExporter::GetAttributeExporter(VEXAAttributeExporter*& attributes)
{
    attributes = &attributes_;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesBrepExporter::GetGeometryExporter(VEXAGeometryExporter*& exporter)
{
    if (geometryPending_) {
        const VEXAMutex::LockGuard_t lock(mutex_);
        // Asked again under the lock, because another thread may have made the exporter while this
        // one waited.
        if (geometryPending_) {
            // A failure is not tried again: the identifiers made meanwhile would lack their owner.
            VEXAIgesGeometryExporter* made = nullptr;
            if (vexa::makeForHost<VEXAIgesGeometryExporter>(made, GetDocument(), this))
                geometry_ = made;
            // Cleared only after geometry_ is set: a caller that finds the flag cleared skips the
            // lock and reads geometry_ straight away.
            geometryPending_ = false;
        }
    }
    exporter = geometry_.get();
    return exporter ? VEXAResult::Success : VEXAResult::Failure;
}

VEXAGeometryExporter* VEXAIgesBrepExporter::geometryExporter() const
{
    // Never makes the exporter; until GetGeometryExporter has tried to, the answer is null.
    return geometryPending_ ? nullptr : geometry_.get();
}

void VEXAIgesBrepExporter::PreProcessBody(IGES_BodyTag* body)
{
    if (!body)
        return;
    // A write since the load has left the status at writing, which would skip the checks of a read.
    const IGES_Def::StatusOverride reading(IGES_Def::Reading);
    (void)body->Preprocess();
}

VEXAResult VEXAIgesBrepExporter::PreProcessBody(const VEXAIdentifier& body)
{
    // Succeeds whenever the identifier names a body, as the outcome of the preprocessing itself is
    // dropped.
    return iges::ask<IGES_BodyTag>(body, [&](auto& tag) { PreProcessBody(&tag); });
}

VEXAResult VEXAIgesBrepExporter::ReleaseGeometry(IGES_EntityTag* item, VEXAReleaseKind kind)
{
    if (!savesMemory())
        return VEXAResult::Failure;
    switch (kind) {
    case VEXAReleaseKind::Vertex: return releaseAs<IGES_VertexTag>(item, &IGES_VertexTag::releaseGeometry);
    case VEXAReleaseKind::Edge: return releaseAs<IGES_EdgeTag>(item, &IGES_EdgeTag::releaseGeometry);
    case VEXAReleaseKind::Coedge: return releaseAs<IGES_CoedgeTag>(item, &IGES_CoedgeTag::releaseGeometry);
    case VEXAReleaseKind::Loop: return releaseAs<IGES_LoopTag>(item, releaseCoedges);
    case VEXAReleaseKind::Face: return releaseAs<IGES_FaceTag>(item, &IGES_FaceTag::ReleaseGeometry);
    }
    // Reached for a kind outside the five above.
    return VEXAResult::Failure;
}

VEXAResult VEXAIgesBrepExporter::ReleaseGeometry(const VEXAIdentifier& item, VEXAReleaseKind kind)
{
    // An unknown kind gets a null tag, and its release then fails, at once on the main thread or
    // later from the queue.
    IGES_EntityTag* tag = isKnown(kind) ? tagOf(item) : nullptr;
    if (isMainThread())
        return ReleaseGeometry(tag, kind);
    const VEXAMutex::LockGuard_t lock(mutex_);
    queuedReleases_.push_back({tag, kind});
    anyQueued_.store(true, std::memory_order_release);
    // Means only that the request is queued; whether the release works shows in the result of
    // ProcessQueuedRequests.
    return VEXAResult::Success;
}

void VEXAIgesBrepExporter::PostProcessBody(IGES_BodyTag* body)
{
    if (body && savesMemory())
        (void)body->Postprocess();
}

VEXAResult VEXAIgesBrepExporter::PostProcessBody(const VEXAIdentifier& body)
{
    // With memory saving off there is nothing to do, which counts as success here, whereas
    // ReleaseGeometry answers Failure in that case.
    if (!savesMemory())
        return VEXAResult::Success;
    return iges::ask<IGES_BodyTag>(body, [&](auto& tag) {
        if (isMainThread()) {
            (void)tag.Postprocess();
        } else {
            const VEXAMutex::LockGuard_t lock(mutex_);
            // Kept as a handle, not as a bare pointer, since the body is used only at a later
            // call.
            queuedBodies_.emplace_back(&tag);
            anyQueued_.store(true, std::memory_order_release);
        }
    });
}

VEXAResult VEXAIgesBrepExporter::ProcessQueuedRequests()
{
    // A host on one thread asks after every body, and nothing is ever queued. A request queued while
    // the flag is read is taken at the next call, as one queued just after the swap below would be.
    if (!anyQueued_.load(std::memory_order_acquire) || !isMainThread())
        return VEXAResult::Success;

    std::vector<VEXAIgesReleaseRequest> releases;
    std::vector<IGES_BodyTagHandle> bodies;
    {
        const VEXAMutex::LockGuard_t lock(mutex_);
        // Swapping keeps the lock short: the requests run after it is let go, so other threads can
        // go on queueing meanwhile.
        releases.swap(queuedReleases_);
        bodies.swap(queuedBodies_);
        // Cleared while the lock is held. Cleared later, it could wipe out the flag of a request
        // queued in between, which would then wait until another request set it again.
        anyQueued_.store(false, std::memory_order_relaxed);
    }
    VEXAResult result;
    // All releases run before any body, whatever order they were queued in, and a failed one does
    // not stop the rest. The memory option is read again for each, so switching it off after
    // queueing makes them fail. Bodies do not affect the result.
    for (const VEXAIgesReleaseRequest& request : releases)
        result &= ReleaseGeometry(request.item.get(), request.kind);
    for (const IGES_BodyTagHandle& body : bodies)
        PostProcessBody(body.get());
    return result;
}
