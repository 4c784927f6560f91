#pragma once

#include "toolkit/base/Export.h"

#include <cstdint>

namespace vexa {

/// The points of curves and surfaces that this thread's searches for a nearest point have evaluated so
/// far, with their derivatives; a surface that takes several evaluations of another for one point counts
/// each. A search that converges visits a handful, but one on a surface that folds, or far from where it
/// is asked, may visit hundreds. So a caller that bounds its work reads the count before and after the
/// searches that it asks for.
[[nodiscard]] VEXA_TOOLKIT_API std::uint64_t pointsSearched() noexcept;

} // namespace vexa
