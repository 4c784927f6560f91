#pragma once

#include "entities/iges_entity.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_entity_factory.h"
#include "file/iges_scan.h"
#include "support/IgesFile.h"

#include <stdexcept>
#include <string>
#include <vector>

// An `IgesFile` converts to the text that these take.

using Entities = std::vector<iges_entityHandle>;

/// A stream that holds `text`, open for reading and writing.
vexa::OwnedFile streamOf(std::string_view text);
/// All that a stream holds.
std::string contentOf(FILE* stream);

/// `api_iges_read`, with a header record, so that the tolerances are set. The test fails unless
/// the read succeeds.
Entities readEntities(const std::string& text);
Entities readEntitiesFromPath(const std::string& path);
/// `api_iges_write`, giving the file's text. The test fails unless the write succeeds and the file
/// is well formed.
std::string writeEntities(const Entities& entities);

/// The type numbers, and the DE numbers, of entities.
std::vector<int> typesOf(const Entities& entities);
std::vector<int> desOf(const Entities& entities);

/// The entity as a T. Throws, which fails the test, when it is null or of another class.
template <class T, class Entity>
VEXAHandle<T> as(const VEXAHandle<Entity>& entity)
{
    if (auto wanted = vexa::handle_cast<T>(entity))
        return wanted;
    throw std::runtime_error(entity ? "the entity is of another class" : "there is no entity");
}

/// A checked and indexed file on which no read pass has run, for calling reading constructors and
/// the factory directly.
class ScannedFile {
public:
    explicit ScannedFile(const std::string& text);

    /// The entity of a DE pointer, valid or not, by its reading constructor.
    template <class T>
    VEXAHandle<T> construct(int de)
    {
        return vexa::make<T>(de, scan);
    }
    /// The entity of a DE pointer, valid or not, through the factory.
    template <class T = iges_entity>
    VEXAHandle<T> read(int de)
    {
        return as<T>(iges_read_entity_by_DE(de, scan, false));
    }

    vexa::OwnedFile stream;
    iges_scan scan;
    VEXAIgesHeaderInfo header;
};
