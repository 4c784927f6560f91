#pragma once

#include "toolkit/base/Gk_Span.h"
#include "toolkit/base/ObjectAllocator.h"
#include "toolkit/base/VEXAMorph.h"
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

/// For the few items that each face holds, such as its loops: a model has thousands of these lists,
/// which the object pool frees faster than malloc does.
template <class T>
using SmallList = vexa::PooledVector<T>;

/// The label comes first, as it is the only member that a destructor reads; the items below hold
/// their attributes beside their other members that own memory, so that freeing a model of many
/// items reads as few cache lines of each as it can.
struct Attributes {
    std::string label;
    std::optional<std::array<double, 3>> color; ///< Red, green and blue, in [0, 1].
    std::optional<int> level;
    std::optional<int> lineWeight;
    std::optional<VEXA_Attribute_Line_Font> lineFont;
    int sourceId = 0; ///< The item's DE number in the file read; 0 when unknown.
    bool visible = true;
};

/// A piece of a curve. Its point at t, over the domain, is curve(t), or curve(-t) when not forward.
struct Edge {
    VEXABaseCurve3DHandle curve; ///< Null at a pole, and where a file gave only a trimming curve.
    Attributes attributes;
    Gk_Domain domain;
    bool forward = true;
    int start = kNone; ///< Into Body::vertices.
    int end = kNone;
};

/// The use of an edge by a loop. It runs over the edge's domain [a, b], or else over [-b, -a].
struct Coedge {
    int edge = kNone; ///< Into Body::edges.
    bool forward = true;
    /// The whole of it is the coedge, in the surface's parameters; undefined when there is none.
    VEXABSplineDef2D pcurve;
};

struct Loop {
    SmallList<Coedge> coedges;
    Attributes attributes;
    bool outer = false;
};

/// Which of a face's curves hold where they disagree.
enum class TrimPreference { Undecided, ParameterSpace, ModelSpace };

struct Face {
    Gk_BaseSurface3Handle surface;
    SmallList<Loop> loops;
    Attributes attributes;
    bool forward = true; ///< False when the face's normal is opposite to Su x Sv.
    /// Holds the face. As read, it is the surface's own range; without loops, it is the face.
    Gk_Span span;
    TrimPreference preference = TrimPreference::Undecided;
    bool unbounded = false; ///< The face is the whole of its surface, and needs no boundary in a file.
};

struct Shell {
    std::vector<Face> faces;
    /// False when the shell is used turned over: the solid's outward normals are then opposite to
    /// its faces'.
    bool forward = true;
};

/// One solid: its outer shell, then its voids.
struct Lump {
    std::vector<Shell> shells;
};

struct FreePoint {
    VEXAPoint3D point;
    Attributes attributes;
};

struct Body {
    std::vector<Lump> lumps;
    std::vector<Shell> sheets;
    std::vector<int> wire; ///< The edges that bound no face, in their order.
    std::vector<FreePoint> points;

    std::vector<Edge> edges;
    std::vector<VEXAPoint3D> vertices;
    Attributes attributes;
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
    std::string name;
    Attributes attributes;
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
    Attributes attributes;
};

/// A working coordinate system.
struct View {
    VEXAMorph3D placement;
    Attributes attributes;
};

struct Model {
    VEXAUnit unit = VEXAUnit::Millimeter; ///< Of every length in the model.
    std::vector<Body> bodies;             ///< Those outside any assembly.
    std::vector<Face> freeSurfaces;       ///< Each without loops.
    std::vector<Definition> definitions;
    std::vector<Instance> roots;
    std::vector<Group> groups;
    std::vector<View> views;
};

} // namespace host
