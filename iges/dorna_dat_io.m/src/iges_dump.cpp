/*
 * Copies chosen entities of an IGES file into new files beside it, either one file for a range of
 * entries or one for each entry number. Both calls read through DumpSource, header first and
 * entities second. Its dump then sets the shared write header and the write unit before it passes
 * the entities to the common path writer.
 */
#include "file/iges_dump.h"

#include "PrivateInterfaces/WriteToPath.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "file/iges_file_writer.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAHashMap.h"

#include <algorithm>

namespace {

using Entities = VEXADynamicArray<iges_entityHandle>;

/// A file that has been read in order to dump parts of it.
class DumpSource {
public:
    explicit DumpSource(const char* path) : path_(path) {}

    /// Gives an iges::ReadResult.
    int read()
    {
        // The header is kept for the dumps. The entity read gets a null header and so does not
        // adopt the unit of the file.
        const int result = api_iges_read_header(path_, &header_);
        return result == iges::ReadResult::Success ? api_iges_read(VEXAFilePath(path_), entities_, nullptr)
                                                   : result;
    }

    const Entities& entities() const { return entities_; }

    bool dump(int de, const Entities& chosen) const
    {
        const std::string name = iges::dumpFileName(path_, de);
        if (name.empty())
            return false;
        for (const iges_entityHandle& entity : chosen) {
            // An entity that was subordinate in the source must stand alone in its new file. The
            // change is made to the shared entity and lasts beyond this call, although the method
            // is const.
            entity->set_root(true);
            entity->set_iges_status(iges::SubordinateSwitch::Independent);
        }
        iges::writeHeader() = header_;
        // The former write unit returns at the end of the scope; the write header keeps the
        // source's values.
        const vexa::ScopedValue unit(iges_options::iw_write_unit, iges::effectiveUnitsFlag(header_));
        int written = 0;
        return api_iges_dump_entity(name.c_str(), chosen, written) == iges::WriteResult::Success;
    }

private:
    const char* path_;
    VEXAIgesHeaderInfo header_;
    Entities entities_;
};

} // namespace

// The last four characters are dropped whatever they are: "part.igs" and entry 7 give
// "part_DE7.igs". A path that is too short or a name that is too long gives an empty string, on
// which dump fails.
std::string iges::dumpFileName(std::string_view path, int de)
{
    constexpr std::size_t kExtensionLength = 4;
    constexpr std::size_t kLongestName = 259;
    if (path.size() < kExtensionLength)
        return {};
    path.remove_suffix(kExtensionLength);
    std::string name = std::string(path) + "_DE" + std::to_string(de) + ".igs";
    return name.size() <= kLongestName ? name : std::string();
}

bool api_iges_dump(const char* path, int first, int last)
{
    DumpSource source(path);
    // Building the source only stores the pointer, so the null test is in time as long as it
    // precedes read.
    if (!path || first < 1 || source.read() != iges::ReadResult::Success)
        return false;

    // With 5 and 9, all entities of entries 5 to 9 are chosen; with 5 and 0, only the first entity
    // of entry 5.
    const bool isRange = first <= last;
    Entities chosen;
    for (const iges_entityHandle& entity : source.entities()) {
        const int de = entity->DE_line();
        if (isRange ? de >= first && de <= last : de == first && chosen.empty())
            chosen.push_back(entity);
    }
    // Finding nothing counts as success, and no file is made.
    return chosen.empty() || source.dump(first, chosen);
}

int api_iges_dump_all_entity(const char* path)
{
    DumpSource source(path);
    int result = path ? source.read() : iges::ReadResult::Failed;
    if (result != iges::ReadResult::Success)
        return result;

    // Writing renumbers entities, so name all the files first. Pieces of one entry share a file.
    VEXAHashMap<int, Entities> byNumber;
    for (const iges_entityHandle& entity : source.entities())
        byNumber[entity->DE_line()].push_back(entity);
    // One failed dump does not stop the others, but the result remains Failed.
    for (const auto& [de, chosen] : byNumber)
        if (!source.dump(de, chosen))
            result = iges::ReadResult::Failed;
    return result;
}

int api_iges_dump_entity(const char* path, const Entities& entities, int& written, int)
{
    return iges::writeToPath(iges_write_file_for_dump, path, entities, written);
}
