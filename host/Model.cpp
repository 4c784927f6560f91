#include "host/Model.h"

#include <algorithm>
#include <memory>
#include <span>

namespace host {
namespace {

/// Asks for the line that holds an address, to be written, as freeing an item writes to it.
void fetch(const void* address)
{
    __builtin_prefetch(address, 1);
}

/// Every line that the items take.
template <class Item>
void fetchAll(std::span<const Item> items)
{
    constexpr std::size_t kLine = 64; // Bytes in a line of the cache.
    const auto* bytes = static_cast<const char*>(static_cast<const void*>(items.data()));
    for (std::size_t offset = 0; offset < items.size_bytes(); offset += kLine)
        fetch(bytes + offset);
}

/// A long list is mostly out of reach of fetching ahead: only so many of its items are fetched.
constexpr std::size_t kItemsAhead = 16;

template <class List>
auto firstOf(const List& items)
{
    return std::span(items.data(), std::min(items.size(), kItemsAhead));
}

/// Wires and points, which many files hold by the thousand, have little below their lists to fetch.
bool hasShells(const Body& body)
{
    return !body.sheets.empty() || !body.lumps.empty();
}

template <class Visit>
void forEachFace(const Body& body, Visit visit)
{
    forEachShell(body, [&](const Shell& shell) {
        for (const Face& face : firstOf(shell.faces))
            visit(face);
    });
}

// Freeing a body goes from it to its lists, from those to the faces' lists and the edges' curves, and so
// on down, each step to memory that the cache seldom holds by then. The stages below fetch those steps
// for a body one at a time, a stage for each body freed before it, and each reads only what the stage
// before fetched: so no stage waits for memory, and the freeing finds its memory in the cache.

void fetchLists(const Body& body)
{
    fetchAll(firstOf(body.edges));
    fetch(body.vertices.data());
    fetch(body.sheets.data());
    fetch(body.lumps.data());
}

void fetchShells(const Body& body)
{
    for (const Edge& edge : firstOf(body.edges))
        fetch(edge.curve.get());
    for (const Shell& shell : body.sheets)
        fetch(shell.faces.data());
    for (const Lump& lump : body.lumps)
        fetch(lump.shells.data());
}

void fetchShellsOfLumps(const Body& body)
{
    for (const Lump& lump : body.lumps)
        for (const Shell& shell : lump.shells)
            fetch(shell.faces.data());
}

void fetchFaces(const Body& body)
{
    forEachFace(body, [](const Face& face) {
        fetch(face.loops.data());
        fetch(face.surface.get());
    });
}

void fetchLoops(const Body& body)
{
    forEachFace(body, [](const Face& face) {
        for (const Loop& loop : face.loops)
            fetchAll(std::span(loop.coedges));
    });
}

void fetchCoedges(const Body& body)
{
    forEachFace(body, [](const Face& face) {
        for (const Loop& loop : face.loops)
            for (const Coedge& coedge : loop.coedges)
                fetch(coedge.pcurve.dataAddress());
    });
}

/// A file of many small bodies with faces is freed mostly while waiting for memory: fetching for the
/// next bodies, each a stage further, overlaps those waits. They go in their order, which the heap and
/// the object pool serve best, up to the first body without shells. The list frees the rest as usual:
/// looking through a long list of wires or points only to find nothing to fetch would cost a pass
/// through memory of its own.
void freeInOrder(std::vector<Body>& bodies)
{
    const std::size_t count = bodies.size();
    const auto ahead = [&](std::size_t index, std::size_t by, void (*stage)(const Body&)) {
        if (index + by < count && hasShells(bodies[index + by]))
            stage(bodies[index + by]);
    };
    for (std::size_t index = 0; index < count && hasShells(bodies[index]); ++index) {
        ahead(index, 6, fetchLists);
        ahead(index, 5, fetchShells);
        ahead(index, 4, fetchShellsOfLumps);
        ahead(index, 3, fetchFaces);
        ahead(index, 2, fetchLoops);
        ahead(index, 1, fetchCoedges);
        // What the body holds goes now; the empty body left costs little to free.
        Body& body = bodies[index];
        std::destroy_at(&body);
        std::construct_at(&body);
    }
}

} // namespace

Model::~Model()
{
    freeInOrder(bodies);
    for (Definition& definition : definitions)
        freeInOrder(definition.bodies);
}

} // namespace host
