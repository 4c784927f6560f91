#pragma once

// What the exporters and the importers share.

#include "document/IGES_DocumentTag.h"
#include "toolkit/base/DownCast.h"
#include "toolkit/document/VEXARepresentation.h"

namespace iges {

/// The body of a representation's exported factory.
template <class Representation>
int createRepresentation(VEXADocument* document, VEXARepresentation*& representation)
{
    return vexa::makeForHost<Representation>(representation, dynamic_cast<IGES_DocumentTag*>(document))
               ? VEXAResult::Success
               : VEXAResult::Failure;
}

/// Null when the representation has none, or has outlived it.
[[nodiscard]] inline IGES_DocumentTag* documentOf(const VEXARepresentation& representation)
{
    // The class is final, so comparing the type is enough.
    return vexa::downCast<IGES_DocumentTag>(representation.GetDocument());
}

} // namespace iges
