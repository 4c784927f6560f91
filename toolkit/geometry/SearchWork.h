#pragma once

#include "toolkit/base/Export.h"

#include <cstdint>

namespace vexa {

/// The work that this thread's searches for a nearest point have done so far, in evaluations of a point.
/// A search evaluates each point that it visits with derivatives: a point of a curve costs about one, and
/// a point of a surface, with its second derivatives, about two; a surface that takes several of another
/// for a point counts them all. A search that converges visits a handful of points, but one on a surface
/// that folds, or far from where it is asked, may visit hundreds. So a caller that bounds its work reads
/// the count before and after the searches that it asks for.
[[nodiscard]] VEXA_TOOLKIT_API std::uint64_t searchWork() noexcept;

} // namespace vexa
