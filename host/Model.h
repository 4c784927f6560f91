#pragma once

#include "toolkit/base/Gk_Span.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAMorph.h"
#include "toolkit/base/VEXAReferenceCount.h"
#include "toolkit/base/VEXAUnit.h"
#include "toolkit/document/VEXAAttributeExporter.h"
#include "toolkit/geometry/Gk_BaseSurface3.h"
#include "toolkit/geometry/VEXABSplineDef.h"
#include "toolkit/geometry/VEXABaseCurve.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The host's own model: plain values that owe nothing to the document they were read from. Curves and
// surfaces are the toolkit's own classes, without adapters or parameter maps, and are never changed,
// so they can be shared. Items name each other by their index, from 0.
namespace host {

inline constexpr int kNone = -1;

/// For the lists of the model's items, such as a face's loops or a body's edges. A model has thousands
/// of short ones, which the object pool serves and frees faster than malloc does; a long one goes to
/// malloc as any vector's would. Keeping a small body's lists out of malloc also leaves the heap to the
/// memory that the library takes and gives back for each body it builds.
template <class T>
using SmallList = vexa::PooledVector<T>;

/// How an item is shown.
struct Attributes {
    std::string label{};
    std::optional<std::array<double, 3>> color{}; ///< Red, green and blue, in [0, 1].
    std::optional<int> level{};
    std::optional<int> lineWeight{};
    std::optional<VEXA_Attribute_Line_Font> lineFont{};
    bool visible = true;

    /// The members that are cheap to compare go first: readers compare every item's attributes with
    /// those of the last one.
    bool operator==(const Attributes& other) const
    {
        return visible == other.visible && level == other.level && lineFont == other.lineFont &&
               lineWeight == other.lineWeight && color == other.color && label == other.label;
    }
};

/// How one of the model's items is shown. The items of a file mostly show the same, so items with equal
/// attributes may share one value, and an item that shows nothing holds none: each item then takes a
/// handle's room for them, and freeing many items comes upon one value that is in the cache. Copies
/// share the value until one of them is changed. In each item, the members that a destructor visits
/// come first, so that freeing it reads as few of its cache lines as it can.
class ItemAttributes {
public:
    ItemAttributes() = default;
    explicit(false) ItemAttributes(const Attributes& attributes) { *this = attributes; }

    ItemAttributes& operator=(const Attributes& attributes)
    {
        if (attributes == kNone)
            shared_ = nullptr;
        else if (shared_ && !shared_->IsShared())
            shared_->attributes = attributes;
        else
            shared_ = vexa::make<Shared>(attributes);
        return *this;
    }

    [[nodiscard]] const Attributes& operator*() const { return shared_ ? shared_->attributes : kNone; }
    [[nodiscard]] const Attributes* operator->() const { return &**this; }
    /// For changing them in place; an item that shares them is given its own first.
    [[nodiscard]] Attributes& edit()
    {
        if (!shared_ || shared_->IsShared())
            shared_ = vexa::make<Shared>(**this);
        return shared_->attributes;
    }

private:
    struct Shared final : VEXAReferenceCount {
        explicit Shared(const Attributes& attributes) : attributes(attributes) {}
        Attributes attributes;
    };

    static inline const Attributes kNone{};
    VEXAHandle<Shared> shared_;
};

/// A piece of a curve. Its point at t, over the domain, is curve(t), or curve(-t) when not forward.
struct Edge {
    VEXABaseCurve3DHandle curve; ///< Null at a pole, and where a file gave only a trimming curve.
    ItemAttributes attributes{};
    Gk_Domain domain;
    bool forward = true;
    int start = kNone; ///< Into Body::vertices.
    int end = kNone;
    int sourceId = 0; ///< The item's DE number in the file read; 0 when unknown.
};

/// The use of an edge by a loop. It runs over the edge's domain [a, b], or else over [-b, -a].
struct Coedge {
    int edge = kNone; ///< Into Body::edges.
    bool forward = true;
    /// The whole of it is the coedge, in the surface's parameters; undefined when there is none.
    VEXABSplineDef2D pcurve;
};

struct Loop {
    SmallList<Coedge> coedges{};
    ItemAttributes attributes{};
    bool outer = false;
    int sourceId = 0; ///< As an edge's.
};

/// Which of a face's curves hold where they disagree.
enum class TrimPreference { Undecided, ParameterSpace, ModelSpace };

struct Face {
    Gk_BaseSurface3Handle surface;
    SmallList<Loop> loops{};
    ItemAttributes attributes{};
    int sourceId = 0;    ///< As an edge's.
    bool forward = true; ///< False when the face's normal is opposite to Su x Sv.
    /// Holds the face. As read, it is the surface's own range; without loops, it is the face.
    Gk_Span span;
    TrimPreference preference = TrimPreference::Undecided;
    bool unbounded = false; ///< The face is the whole of its surface, and needs no boundary in a file.
};

struct Shell {
    SmallList<Face> faces;
    /// False when the shell is used turned over: the solid's outward normals are then opposite to
    /// its faces'.
    bool forward = true;
};

/// One solid: its outer shell, then its voids.
struct Lump {
    SmallList<Shell> shells;
};

struct FreePoint {
    VEXAPoint3D point;
    ItemAttributes attributes{};
    int sourceId = 0; ///< As an edge's.
};

struct Body {
    SmallList<Lump> lumps;
    SmallList<Shell> sheets;
    SmallList<int> wire; ///< The edges that bound no face, in their order.
    std::vector<FreePoint> points;

    SmallList<Edge> edges;
    SmallList<VEXAPoint3D> vertices;
    ItemAttributes attributes{};
    int sourceId = 0; ///< As an edge's.
};

/// Visits the shells of the body's lumps, then its sheets.
template <class Visit>
void forEachShell(const Body& body, Visit visit)
{
    for (const Lump& lump : body.lumps)
        for (const Shell& shell : lump.shells)
            visit(shell);
    for (const Shell& shell : body.sheets)
        visit(shell);
}

struct Instance {
    int definition = kNone; ///< Into Model::definitions.
    VEXAMorph3D placement;
    std::string name{};
    ItemAttributes attributes{};
    int sourceId = 0; ///< As an edge's.
};

/// A part, which has bodies, or an assembly, which has components.
struct Definition {
    bool isAssembly = false;
    std::string name;
    std::string partId;
    std::vector<Body> bodies;
    std::vector<Instance> components;
};

struct Group {
    std::vector<int> bodies; ///< Into Model::bodies.
    std::vector<int> groups; ///< Into Model::groups.
    ItemAttributes attributes{};
    int sourceId = 0; ///< As an edge's.
};

/// A working coordinate system.
struct View {
    VEXAMorph3D placement;
    ItemAttributes attributes{};
    int sourceId = 0; ///< As an edge's.
};

struct Model {
    VEXAUnit unit = VEXAUnit::Millimeter; ///< Of every length in the model.
    std::vector<Body> bodies;             ///< Those outside any assembly.
    std::vector<Face> freeSurfaces;       ///< Each without loops.
    std::vector<Definition> definitions;
    std::vector<Instance> roots;
    std::vector<Group> groups;
    std::vector<View> views;

    // The destructor of its own would otherwise cost the model its moves.
    Model() = default;
    Model(const Model&) = default;
    Model(Model&&) noexcept = default;
    Model& operator=(const Model&) = default;
    Model& operator=(Model&&) noexcept = default;
    /// Frees the bodies in their order, fetching the memory of the next few meanwhile.
    ~Model();
};

} // namespace host
