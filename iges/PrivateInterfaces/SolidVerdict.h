#pragma once

class iges_msbo_186;

namespace iges {

/// What building the topology of a solid (IGES_BodyTag::Preprocess) would find about it.
enum class SolidVerdict {
    Sound,   ///< Every use of an edge has a partner that runs the other way, and shares its neighbours'
             ///< vertices.
    Unsound, ///< Some faces fail to convert, and others lose the partners they had in them.
    Unknown, ///< Only building the topology can tell.
};

/// The verdict on a solid that is about to be written, found from its entities without building its
/// topology, for a solid whose shells, faces, loops and edges are all plainly there, and whose
/// geometry is of a kind that converts without raising an error. It converts each surface and each
/// edge's curve in the order that the building would, so that the same diagnostics and warnings go
/// out. Unknown for anything else, before anything has gone out.
[[nodiscard]] SolidVerdict verdictWithoutTopology(const iges_msbo_186& solid);

} // namespace iges
