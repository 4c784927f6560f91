#pragma once

// What the exporters share: the way between identifiers and tags, and answers that they give alike.

#include "PrivateInterfaces/Representations.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/DownCast.h"
#include "toolkit/base/Gk_Domain.h"
#include "toolkit/brep/VEXABRepExporter.h"
#include "toolkit/brep/VEXAGeometryExporter.h"
#include "toolkit/document/VEXADocumentFeatureExporter.h"

#include <span>

class iges_entity_attribs;

namespace iges {

inline VEXAIdentifier identifyTag(IGES_EntityTag* tag, const char* type, VEXARepresentation* owner,
                                  const char* className = nullptr)
{
    return {tag, type, owner, className};
}

/// The tag of class Tag that an identifier names, or null. Geometry and views are no tags; every
/// other identifier of this library is one, also an identifier without a type.
template <class Tag = IGES_EntityTag>
[[nodiscard]] Tag* tagOf(const VEXAIdentifier& item)
{
    if (VEXAGeometryExporter::IsGeometry(item) ||
        item.GetType() == VEXADocumentFeatureExporter::VEXADocumentFeatureTypeReferenceAxisSystem)
        return nullptr;
    return vexa::downCast<Tag>(static_cast<IGES_EntityTag*>(item.GetNativePointer()));
}

/// The frame of a query: lets `answer` write the outputs from the item's tag, and fails without one.
template <class Tag, class Answer>
VEXAResult ask(const VEXAIdentifier& item, Answer answer)
{
    Tag* tag = tagOf<Tag>(item);
    if (!tag)
        return VEXAResult::Failure;
    if constexpr (std::is_void_v<decltype(answer(*tag))>) {
        answer(*tag);
        return VEXAResult::Success;
    } else {
        return answer(*tag);
    }
}

/// An option that is missing, or holds no bool, counts as on.
[[nodiscard]] inline bool isSwitchedOff(const VEXAOption* option)
{
    return option && !option->GetValue().ValueOr(true);
}

inline void copyEnds(const Gk_Domain& domain, VEXABRepExporter::Range ends)
{
    ends[0] = domain.start();
    ends[1] = domain.end();
}

// Each writes its output and answers true only when the record has that attribute.

[[nodiscard]] bool exportColor(const iges_entity_attribs& record, std::span<double, 4> rgba);
[[nodiscard]] bool exportLabel(const iges_entity_attribs& record, VEXAString& label);
/// The same as exportLabel(attributesOf(entity), label), without gathering the other attributes, and
/// without raising the write header's line weight as gathering does.
[[nodiscard]] bool exportName(const iges_entity& entity, VEXAString& label);

[[nodiscard]] iges_entity_attribs attributesOf(const iges_entity& entity);
/// "DE:<number>".
[[nodiscard]] VEXAString directoryEntryText(int de);

} // namespace iges
