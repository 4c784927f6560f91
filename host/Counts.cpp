/*
 * Tallies a model by walking its own bodies, then adding for each root the total of the definition
 * it places. Those totals are worked out depth first and remembered, so a definition placed many
 * times is walked once but added for every placement.
 */
#include "host/Counts.h"

namespace host {
namespace {

Counts countsOf(const std::vector<Body>& bodies)
{
    Counts counts;
    const auto countFaces = [&](const SmallList<Shell>& shells) {
        for (const Shell& shell : shells)
            counts.faces += shell.faces.size();
    };
    for (const Body& body : bodies) {
        counts += {.bodies = 1,
                   .solids = body.lumps.size(),
                   .edges = body.edges.size(),
                   .wireEdges = body.wire.size(),
                   .points = body.points.size()};
        countFaces(body.sheets);
        for (const Lump& lump : body.lumps)
            countFaces(lump.shells);
    }
    return counts;
}

/// Counts each definition once, however often it is placed.
class DefinitionCounter {
public:
    explicit DefinitionCounter(const Model& model) : model_(model), known_(model.definitions.size()) {}

    const Counts& of(int index)
    {
        if (!known_[index]) {
            const Definition& definition = model_.definitions[index];
            Counts counts = countsOf(definition.bodies);
            // Only direct components here; the loop adds those further down. With two of B here
            // and three parts in each B, this gives 2 + 2 * 3 = 8.
            counts.instances = definition.components.size();
            for (const Instance& component : definition.components)
                counts += of(component.definition);
            known_[index] = counts;
        }
        return *known_[index];
    }

private:
    const Model& model_;
    std::vector<std::optional<Counts>> known_;
};

} // namespace

Counts& Counts::operator+=(const Counts& other)
{
    bodies += other.bodies;
    solids += other.solids;
    faces += other.faces;
    edges += other.edges;
    wireEdges += other.wireEdges;
    points += other.points;
    instances += other.instances;
    return *this;
}

Counts countsOf(const Model& model)
{
    Counts counts = countsOf(model.bodies);
    // Free surfaces belong to no body, so the walk above has not met them.
    counts.faces += model.freeSurfaces.size();
    DefinitionCounter definitions(model);
    for (const Instance& root : model.roots)
        counts += definitions.of(root.definition);
    return counts;
}

} // namespace host
