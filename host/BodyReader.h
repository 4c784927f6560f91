#pragma once

#include "host/ItemNumbers.h"
#include "host/Model.h"
#include "toolkit/brep/VEXABRepExporter.h"

#include <array>
#include <type_traits>

// The steps of readModel that walk a B-rep exporter, for a caller that drives the document itself.
namespace host {

/// Reads the attributes of the items of one exporter. An item that shows the same as the last one of its
/// kind shares that one's value, as most items of a file do.
class AttributeReader {
public:
    explicit AttributeReader(VEXAExportRepresentation& exporter)
    {
        (void)exporter.GetAttributeExporter(source_);
    }

    /// Gives the item the attributes and the source of the one that the identifier names.
    template <class Item>
    void readInto(Item& item, const VEXAIdentifier& identifier)
    {
        const VEXAItemAttributes found = find(identifier);
        ItemAttributes& last = lastOf_[kindOf<Item>()];
        // The answer is compared as it comes: most items show what the last one showed, and then
        // nothing is built from it.
        if (!showsAs(*last, found))
            last = attributesOf(found);
        item.attributes = last;
        item.sourceId = found.intId;
    }
    [[nodiscard]] bool isUnbounded(const VEXAIdentifier& face) const;

private:
    /// Nothing when there is no attribute exporter.
    [[nodiscard]] VEXAItemAttributes find(const VEXAIdentifier& item) const;
    [[nodiscard]] static bool showsAs(const Attributes& shown, const VEXAItemAttributes& found);
    [[nodiscard]] static Attributes attributesOf(const VEXAItemAttributes& found);
    /// Faces, loops and edges come one after another, and each kind shows its own.
    template <class Item>
    static constexpr std::size_t kindOf()
    {
        return std::is_same_v<Item, Edge>   ? 0
               : std::is_same_v<Item, Loop> ? 1
               : std::is_same_v<Item, Face> ? 2
                                            : 3;
    }

    std::array<ItemAttributes, 4> lastOf_;

    VEXAAttributeExporter* source_ = nullptr;
};

/// Reads the bodies of one source, one after another, and keeps what it needs only while it reads one
/// for the next: a file of many small bodies then spares their allocations.
class BodyReader {
public:
    explicit BodyReader(VEXABRepExporter& source) : source_(source), attributes_(source) {}

    /// As readBody.
    [[nodiscard]] Body read(const VEXAIdentifier& body);

    /// The indices that a walk gave the edges and vertices.
    struct Scratch {
        ItemNumbers edges;
        ItemNumbers vertices;
    };

private:
    VEXABRepExporter& source_;
    AttributeReader attributes_;
    Scratch scratch_;
};

/// Builds a body, copies it, and releases it in the source for good. The source's geometry must be
/// toolkit objects, and its geometry exporter must have been asked for. Different bodies may be read
/// on different threads at once, each by its own BodyReader.
[[nodiscard]] Body readBody(VEXABRepExporter& source, const VEXAIdentifier& body);

[[nodiscard]] std::vector<Face> readFreeSurfaces(VEXABRepExporter& source);

/// True for a body that has no face, no wire and no point.
[[nodiscard]] bool isEmpty(const Body& body);

/// Throws vexa::Aborted when either of the abort callbacks asks to stop.
void stopIfAborted();

} // namespace host
