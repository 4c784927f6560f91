#pragma once

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "topology/Handles.h"

#include <memory>
#include <span>
#include <vector>

class iges_edgelist_504;
class iges_shell_514;
using iges_edgelist_504Handle = VEXAHandle<iges_edgelist_504>;
using iges_shell_514Handle = VEXAHandle<iges_shell_514>;

/// One entry of an edge list.
struct IGES_EdgeKey {
    iges_edgelist_504Handle list;
    int index = -1; ///< From 1, as in the file.

    friend bool operator==(const IGES_EdgeKey&, const IGES_EdgeKey&) = default;
    struct VEXAIGES_API Hash {
        std::size_t operator()(const IGES_EdgeKey& key) const noexcept;
    };
};

/// A set of faces: a shell 514 of a solid, or a holder of a sheet's faces. See Handles.h for ownership.
class VEXAIGES_API IGES_ShellTag final : public IGES_EntityTag {
public:
    /// Most shells of a sheet hold one face, and a file may have very many sheets.
    using Faces = vexa::PooledVector<IGES_FaceTagHandle>;

    /// The edge made for each entry of an edge list; null where none was made. A list far longer than
    /// the shell's faces need, and an index outside its list, go into a hash map instead of a table.
    ///
    /// The map names the edges without holding them, so that letting it go visits no edge: the coedges
    /// that use an edge hold it, and one that its last coedge leaves while the map lasts is parked here.
    class VEXAIGES_API EdgeMap {
    public:
        /// `faces` is the number of faces that the shell will have.
        explicit EdgeMap(std::size_t faces = 0);
        EdgeMap(EdgeMap&&) noexcept;
        EdgeMap& operator=(EdgeMap&&) noexcept;
        ~EdgeMap();

        IGES_EdgeTag*& operator[](const IGES_EdgeKey& key);
        /// Keeps the edge alive for as long as the map, which may still name it. A map that has named
        /// no edge yet keeps none.
        void park(IGES_EdgeTagHandle edge);
        void clear();

    private:
        /// The tables, the hash map and the parked edges. Most shells of a file name no edge of an edge
        /// list, and a sheet has a shell for each face: made once an edge is named, they spare each
        /// such shell three cache lines to fill and to read again when it goes.
        struct Named;
        [[gnu::noinline]] Named& startNaming();

        std::size_t faces_;
        std::unique_ptr<Named> named_;
    };

    /// An empty shell of a sheet.
    explicit IGES_ShellTag(IGES_BodyTag* body = nullptr) : body_(body) {}
    /// Builds the faces. One that fails is reported and left out. `orientation` is the 186's flag.
    IGES_ShellTag(const iges_shell_514Handle& shell, const IGES_LumpTagHandle& lump, IGES_BodyTag* body,
                  int orientation);

    /// Null in a sheet.
    [[nodiscard]] const IGES_LumpTagHandle& getLump() const { return lump_; }
    [[nodiscard]] IGES_BodyTag* getBodyT() const { return body_; }
    [[nodiscard]] const iges_shell_514Handle& getEnt() const { return shell_; }
    /// Shells are not chained: always null.
    [[nodiscard]] IGES_ShellTagHandle getNext() const { return {}; }
    [[nodiscard]] bool GetFaceShellOrientation() const { return orientation_; }
    /// Flips that flag, and changes no face.
    void turnOver() { orientation_ = !orientation_; }

    [[nodiscard]] int getNumberOfFaces() const { return static_cast<int>(faces_.size()); }
    [[nodiscard]] IGES_FaceTagHandle getFaceAt(int index) const;
    [[nodiscard]] IGES_FaceTagHandle getFace() const { return getFaceAt(0); }
    [[nodiscard]] const Faces& getFaces() const { return faces_; }
    /// Lists the face, and leaves the face's own shell link as it is.
    void addFace(IGES_FaceTagHandle face) { faces_.push_back(std::move(face)); }
    /// The distinct edges of the faces, in the order met.
    [[nodiscard]] VEXADynamicArray<IGES_EdgeTagHandle> getEdges() const;

    /// The edges made so far for entries of edge lists, through which the faces share them. A solid's
    /// shell lets it go once its faces are built; a sheet's keeps it, as faces join the sheet later.
    [[nodiscard]] EdgeMap& edgeMap() { return edgeMap_; }
    /// IGES directs a loop 508 by its surface's normal, many writers by its face's. True when the shell
    /// closes only by the standard's rule, so that the loops of its reversed faces are built backwards.
    [[nodiscard]] bool turnsLoopsOfReversedFaces() const { return turnsLoops_; }

    /// Detaches every face, and leaves the shell empty and without a lump.
    void detach();
    void unHook();
    /// Unhooks, and when its owner's one handle is the only one left, lets go of each face as soon as
    /// it is unhooked: a face that nobody else holds then dies while it is still in the cache. For an
    /// owner that is letting the shell go for good, and that nobody else reads through.
    void dismantle();

private:
    void setFaceTagVector();

    bool orientation_ = true;
    bool turnsLoops_ = false;
    iges_shell_514Handle shell_;
    IGES_LumpTagHandle lump_;
    IGES_BodyTag* body_;
    Faces faces_;
    EdgeMap edgeMap_;
};
