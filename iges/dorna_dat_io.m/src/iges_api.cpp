/*
 * Carries out the calls that read, check, scan and write IGES files, by path or by stream. Reads
 * go through asReadCall, which counts the nesting and lets only the outermost call turn exhausted
 * memory or an abort into kFailed. A full read checks the file, adopts its sender and unit, and
 * only then builds entities. Counts, unit and tolerances go into static settings, which outlast
 * the call. Writes by path and by stream meet in writeToStream, which logs the number of root
 * entities.
 */
#include "file/iges_api.h"

#include "PrivateInterfaces/ReadCall.h"
#include "PrivateInterfaces/StreamBuffer.h"
#include "PrivateInterfaces/TextFields.h"
#include "PrivateInterfaces/WriteToPath.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_file_writer.h"
#include "file/iges_options.h"
#include "file/iges_read_passes.h"
#include "file/iges_scan.h"
#include "file/iges_units.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Gk_ErrMgr.h"

#include <cerrno>

using namespace iges;

namespace {

constexpr int kFailed = 0;
constexpr const char* kNameOfAStream = "\"Name not known\"";

/// Runs a whole call, in which exhausted memory and the toolkit's abort are plain failures.
template <class Work>
int withoutThrowing(Work work)
{
    // Other exceptions are not caught here and reach the caller.
    try {
        return work();
    } catch (const std::bad_alloc&) {
        reportDiagnostic("Out of memory.");
        errno = ENOMEM;
    } catch (const vexa::Aborted&) {
        // The host knows.
    }
    return kFailed;
}

template <class Work>
int asReadCall(Work work)
{
    // Must exist before the nesting is tested: the outermost call then sees a depth of 1 and is
    // not nested, and one inside it sees 2. Its destructor lowers the depth also when the work
    // throws.
    const ReadCall call;
    // What ends the read of an external reference must end the outer read too.
    return ReadCall::isNested() ? work() : withoutThrowing(work);
}

int reportUnopened(const char* name)
{
    verev_MesgMgr::PrintMesg(Message::NotAnIgesFile, name ? name : kNameOfAStream);
    return kFailed;
}

/// Opens a file for a header or scan call, and says so.
vexa::OwnedFile openAndLog(const char* path)
{
    vexa::OwnedFile file = VEXAFilePath(path).OpenFile("rb");
    if (file)
        verev_MesgMgr::PrintMesg(Message::LogForFile, path);
    else
        reportUnopened(path);
    return file;
}

// For callers that need only the result and the header; the entity list and the independent count
// are dropped.
int check(iges_scan& scan, VEXAIgesHeaderInfo* header)
{
    iges_scan_infoHandle list;
    int independent = 0;
    return scan.check_and_scan_file(list, independent, header);
}

void storeCounts(const iges_scan& scan)
{
    iges_options::ir_total_entcount = scan.get_no_of_entities();
    iges_options::ir_no_lines = scan.file_line_count();
}

// Needs a header that the check has already filled. An unknown unit is only reported here; its
// flag still goes on unchanged to the options and the tolerances.
void adoptSenderAndUnit(const VEXAIgesHeaderInfo& header)
{
    const int unit = effectiveUnitsFlag(header);
    if (unit == IGES_Def::UnitNotGiven || unit == IGES_Def::UnitByName)
        reportDiagnostic("The unit of the file is not known; millimetres are assumed.");
    iges_options::set_ir_unit_id(unit);
    iges_set_sending_system(&header);
    iges_set_tolerances(unit);
}

int readStream(FILE* stream, const VEXAFilePath& path, EntityList& entities, VEXAIgesHeaderInfo* header,
               const iges_scan::LoadedFile& loaded)
{
    return asReadCall([&] {
        iges_scan scan(stream);
        // The text that a header call handed out is adopted ahead of the check. If that fails, its
        // result ends the read.
        if (loaded)
            if (const int result = scan.adopt(loaded); result != ReadResult::Success)
                return result;
        if (const int result = check(scan, header); result != ReadResult::Success)
            return result;
        scan.SetPath(path);
        // Without a header nothing is adopted, so this step leaves the sender, unit and tolerances
        // as an earlier call set them.
        if (header)
            adoptSenderAndUnit(*header);
        const int result = iges_read_entities(scan, entities);
        // Stored whatever the result, so that the counts also describe a read that failed. An
        // exception skips this step.
        storeCounts(scan);
        return result;
    });
}

// Subfigure definitions or instances make an assembly; groups, or supported types with at least
// one root, make a part. A list with a group and an instance gives "Part+Assembly", and one with
// neither kind gives "Undetermined".
void setDocumentType(iges_scan_infoHandle list, VEXAIgesHeaderInfo& header)
{
    bool isPart = false;
    bool isAssembly = false;
    VEXADynamicArray<int> groupTypes;
    for (; list && !(isPart && isAssembly); list = list->next_info()) {
        const int type = list->iges_id();
        if (type == EntityType::SubfigureDefinition || type == EntityType::SubfigureInstance) {
            isAssembly = true;
        } else if (type == EntityType::Associativity) {
            groupTypes.push_back(type);
            isPart = true;
        } else if (list->supported() && list->roots() > 0) {
            isPart = true;
        }
    }
    if (isPart)
        header.SetDocumentType(isAssembly ? "Part+Assembly" : "Part");
    else
        header.SetDocumentType(isAssembly ? "Assembly" : "Undetermined");
    header.SetGroupTypes(groupTypes);
}

// The logging belongs to the guarded work, so after an exception the caller gets kFailed and no
// count is logged.
int writeToStream(FileWriter writer, FILE* stream, const char* name, const EntityList& entities, int& written)
{
    return withoutThrowing([&] {
        iges_print_write_options();
        const int result = writer(stream, name, entities, &written);
        verev_MesgMgr::PrintMesg(Message::RootEntitiesWritten, written);
        verev_MesgMgr::PrintMesg(Message::Rule);
        return result;
    });
}

} // namespace

int api_iges_read(const VEXAFilePath& path, EntityList& entities, VEXAIgesHeaderInfo* header,
                  const iges_scan::LoadedFile& loaded)
{
    // The file must stay open until readStream returns, since the scan works on the bare pointer.
    // A path that cannot be opened fails without the message that the header and scan calls print.
    const vexa::OwnedFile file = path.OpenFile("rb");
    return file ? readStream(file.get(), path, entities, header, loaded) : kFailed;
}

int api_iges_read(FILE* stream, EntityList& entities, VEXAIgesHeaderInfo* header,
                  const iges_scan::LoadedFile& loaded)
{
    return stream ? readStream(stream, {}, entities, header, loaded) : kFailed;
}

int api_iges_read_header(const char* path, VEXAIgesHeaderInfo* header)
{
    const vexa::OwnedFile file = openAndLog(path);
    if (!file)
        return kFailed;
    const int result = api_iges_read_header(file.get(), header);
    // Done after a failed check too, with whatever the header holds by then.
    iges_set_sending_system(header);
    return result;
}

int api_iges_read_header(FILE* stream, VEXAIgesHeaderInfo* header)
{
    if (!stream)
        return reportUnopened(kNameOfAStream);
    return asReadCall([&] {
        iges_scan scan(stream);
        const int result = check(scan, header);
        // Only the entity count is stored; the line count of an earlier call remains.
        iges_options::ir_total_entcount = scan.get_no_of_entities();
        return result;
    });
}

int api_iges_read_header_stream(FILE* stream, VEXAIgesHeaderInfo* header, iges_scan::LoadedFile* loaded)
{
    return asReadCall([&] {
        iges_scan scan(stream);
        const int result = check(scan, header);
        // Handed out only on success, so a failure leaves the caller's object as it was. A later
        // api_iges_read can take it.
        if (result == ReadResult::Success && loaded)
            *loaded = scan.loadedFile();
        return result;
    });
}

int api_iges_read_header_and_type(const VEXAFilePath& path, VEXAIgesHeaderInfo* header,
                                  iges_scan::LoadedFile* loaded)
{
    return asReadCall([&] {
        const vexa::OwnedFile file = path.OpenFile("rb");
        iges_scan scan(file.get());
        // The document type is worked out from this list, which check would drop, so the scan is
        // called directly.
        iges_scan_infoHandle list;
        int independent = 0;
        const int result = scan.check_and_scan_file(list, independent, header);
        iges_set_sending_system(header);
        if (result == ReadResult::Success && header)
            setDocumentType(list, *header);
        if (result == ReadResult::Success && loaded)
            *loaded = scan.loadedFile();
        return result;
    });
}

int api_iges_scan_file(const char* path, iges_scan_infoHandle& list, int& independent)
{
    const vexa::OwnedFile file = openAndLog(path);
    return file ? api_iges_scan_file(file.get(), list, independent) : kFailed;
}

int api_iges_scan_file(FILE* stream, iges_scan_infoHandle& list, int& independent)
{
    if (!stream)
        return reportUnopened(kNameOfAStream);
    return asReadCall([&] {
        iges_scan scan(stream);
        // A scan that fails before it counts thus leaves zero, not the caller's old value.
        independent = 0;
        const int result = scan.check_and_scan_file(list, independent, nullptr);
        storeCounts(scan);
        return result;
    });
}

int api_iges_write(FILE* stream, const char* name, const EntityList& entities, int& written, int)
{
    return stream ? writeToStream(iges_write_file, stream, name, entities, written)
                  : reportUnopened(kNameOfAStream);
}

int api_iges_write(const char* path, const EntityList& entities, int& written, int)
{
    return writeToPath(iges_write_file, path, entities, written);
}

int iges::writeToPath(FileWriter writer, const char* path, const EntityList& entities, int& written)
{
    const VEXAFilePath target(path);
    // Declared before the file, so that it is destroyed after it and outlives the stream that uses
    // it on every way out.
    StreamBuffer buffer;
    vexa::OwnedFile file = target.OpenFile("wb+");
    if (!file)
        return reportUnopened(path);
    buffer.lendTo(file.get());
    const int result = writeToStream(writer, file.get(), path, entities, written);
    // Closing writes out what is still buffered, so a full disk may show only here. Such a failure
    // overrides the writer's result.
    if (!vexa::closeWrittenFile(std::move(file)))
        return WriteResult::Failed;
    // Opening has already created the file, so one without content is removed. This waits for the
    // close because some platforms cannot delete an open file.
    if (result == WriteResult::NothingToWrite)
        target.RemoveFile();
    return result;
}
