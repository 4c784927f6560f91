#pragma once

#include "GeometrySamples.h"
#include "PlacedPoints.h"
#include "entities/iges_xform_124.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Reading.h"
#include "support/WellFormed.h"

/// The entity of a DE pointer as the file has it, valid or not: copious data are not made a composite.
inline iges_entityHandle readUnconverted(ScannedFile& file, int de)
{
    if (file.scan.entryType(de) == iges::EntityType::CopiousData)
        return iges_read_copious_by_DE(de, file.scan);
    return iges_read_entity_by_DE(de, file.scan, false);
}

/// The last entity of a file.
template <class T = iges_entity>
VEXAHandle<T> readLast(const std::string& text)
{
    ScannedFile file(text);
    return as<T>(readUnconverted(file, 2 * file.scan.get_no_of_entities() - 1));
}

/// A record that has no children.
template <class T = iges_entity>
VEXAHandle<T> readRecord(const std::string& parameters, const Entry& entry = {})
{
    IgesFile file;
    file.add(parameters, entry);
    return readLast<T>(file);
}

/// A file that ends with this entity.
inline std::string writeAlone(const iges_entityHandle& entity)
{
    entity->set_root(true);
    return writeEntities({entity});
}

inline WrittenEntity written(const iges_entityHandle& entity)
{
    return WrittenFile(writeAlone(entity)).entities.back();
}
