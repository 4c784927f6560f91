/*
 * Writes a whole IGES file in the order start, global, directory, parameter and terminate section.
 * Directory lines go straight to the output while parameter lines collect in a temporary file,
 * which is copied behind them once the last entity is written. The line counts gathered in
 * outputFile() along the way become the terminate line, so that state has to be started anew for
 * every file, before its first section is written.
 */
#include "file/iges_file_writer.h"

#include "PrivateInterfaces/OutputFile.h"
#include "PrivateInterfaces/StreamBuffer.h"
#include "file/Diagnostics.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/Version.h"
#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Gk_ErrMgr.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"
#include "toolkit/base/VEXATemporaryFile.h"

using namespace iges;

namespace {

using Entities = VEXADynamicArray<iges_entityHandle>;

// Everything but the serial starts from its defaults. The serial is unsigned and skips zero when
// it wraps: after 4294967295 the sum is 0, and the file gets 1.
void beginFile()
{
    OutputFile next;
    next.serial = std::max(outputFile().serial + 1, 1U);
    outputFile() = std::move(next);
}

/// False when there is no text.
bool writeStartSection(FILE* out, const char* fallbackText)
{
    if (iges_options::iw_write_for_JAMA)
        iges_write_start_section("JAMA-IS VERSION  1.0", out);
    const char* text = writeHeader().GetStartSectionString();
    if (iges_write_start_section(text ? text : fallbackText, out) != 0)
        return false;
    // Text that yields no line still has to leave a start section, so one blank line stands in for
    // it.
    if (outputFile().startLines == 0)
        iges_write_start_section(" ", out);
    return true;
}

int writeTopEntities(const Entities& entities, FILE* directory, FILE* parameters)
{
    outputFile().takesEntities = true;
    // Runs on every way out, an exception included, so that no entity is accepted afterwards and
    // both sections hand on what they still hold.
    const vexa::ScopeExit close([] {
        OutputFile& file = outputFile();
        file.takesEntities = false;
        file.parameterText = TextBuffer();
        file.directorySection.flush();
        file.parameterSection.flush();
    });

    int written = 0;
    for (const iges_entityHandle& entity : entities) {
        if (!iges_write_is_top_entity(entity))
            continue;
        // Only a result of 1 counts as written. An entity that fails is reported, and the loop
        // goes on with the rest.
        if (entity->write_to_iges_file(directory, parameters) == 1)
            ++written;
        else
            reportLostGeometry(entity->DE_line(), "Entity could not be written.");
        static_cast<void>(VEXACallbackShared::IsAborted());
    }
    return written;
}

int writeFile(FILE* out, const char* fileName, const Entities& entities, int* written,
              const char* fallbackStartText)
{
    const VEXALocalNumericLocaleOverride locale;
    beginFile();
    // Set before the first return, so that the caller reads 0 whenever the writing ends early.
    if (written)
        *written = 0;
    if (entities.empty()) {
        verev_MesgMgr::PrintMesg(Message::NothingToWrite);
        return WriteResult::NothingToWrite;
    }

    // Each entity writes into two sections at once, so the later section waits in a file of its own.
    StreamBuffer buffer;
    // Declared after the buffer, and so destroyed before it: a stream must not outlive the buffer
    // lent to it.
    VEXATemporaryFile parameters;
    if (!parameters.GetFolder().IsValid())
        return WriteResult::NoTemporaryFolder;
    if (!parameters.Open()) {
        verev_MesgMgr::PrintMesg(Message::NoTemporaryFile);
        return WriteResult::Failed;
    }
    buffer.lendTo(parameters.Open());
    if (!writeStartSection(out, fallbackStartText))
        return WriteResult::Failed;
    iges_write_global_section(out, fileName);

    const int count = writeTopEntities(entities, out, parameters.Open());
    iges_options::ir_total_entcount = count;
    if (written)
        *written = count;
    // Entities passed over because they are not top ones count as missing too: of 5 handles with 1
    // such, the message gives 5 and 4.
    if (count != std::ssize(entities))
        verev_MesgMgr::PrintMesg(Message::PartialWrite, static_cast<int>(entities.size()), count);
    return iges_write_terminate_and_append(out, parameters.Open());
}

// Each count takes a letter and 7 columns, so the four fill 32 and 40 blanks follow up to column
// 72. An entry has two directory lines: 12 entries give D with 24.
TextBuffer terminateLine(const OutputFile& file)
{
    TextBuffer line;
    for (const auto& [letter, count] : {std::pair{'S', file.startLines},
                                        {'G', file.globalLines},
                                        {'D', 2 * file.entries},
                                        {'P', file.parameterLines}}) {
        line += letter;
        appendNumber(line, count, 7);
    }
    line.addBlanks(72 - line.size());
    appendLineEnd(line, 'T', 1);
    return line;
}

// The error flag of a stream stays set, so a write that failed long before is noticed here even if
// the last flush succeeds.
bool flushed(FILE* stream)
{
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

// Copies from the start of the source in blocks of 64 KiB. A read of 0 bytes means the end or an
// error, which only ferror tells apart. Failed writes to out are left for the caller to find by
// flushing it.
bool appendStream(FILE* source, FILE* out)
{
    if (!flushed(source) || std::fseek(source, 0, SEEK_SET) != 0)
        return false;
    std::string block(1 << 16, '\0');
    while (const std::size_t size = std::fread(block.data(), 1, block.size(), source))
        writeText(out, std::string_view(block).substr(0, size));
    return !std::ferror(source);
}

} // namespace

int iges_write_file(FILE* out, const char* fileName, const Entities& entities, int* written)
{
    const std::string banner =
        std::string("VEXAIges ") + version() + ", the IGES translator of Morvane Corp.";
    return writeFile(out, fileName, entities, written, banner.c_str());
}

// Falls back on the start section last read instead of a banner. That may be null, and then the
// writing fails unless the header has a text.
int iges_write_file_for_dump(FILE* out, const char* fileName, const Entities& entities, int* written)
{
    const auto& textRead = iges_options::ir_start_section_str;
    return writeFile(out, fileName, entities, written, textRead ? textRead->c_str() : nullptr);
}

// The listed types are top entities even when they are not roots; others must be roots. A null
// handle is never one.
bool iges_write_is_top_entity(const iges_entityHandle& entity)
{
    switch (entity ? entity->entity_id() : EntityType::Null) {
    case EntityType::BoundedSurface:
    case EntityType::TrimmedSurface:
    case EntityType::ManifoldSolid:
    case EntityType::Associativity:
    case EntityType::SubfigureInstance:
    case EntityType::RectangularArray:
    case EntityType::CircularArray: return true;
    default: return entity && entity->isa_root();
    }
}

int iges_write_terminate_and_append(FILE* out, FILE* parameters)
{
    OutputFile& file = outputFile();
    // For a caller that has written its entities by itself.
    file.directorySection.flush();
    file.parameterSection.flush();
    const bool isAppended = appendStream(parameters, out);
    // A file that lacks data must not look complete.
    if (isAppended)
        writeText(out, terminateLine(file).view());
    // The output is flushed first, even when appending failed, so what it already holds still
    // reaches the file.
    if (!flushed(out) || !isAppended) {
        reportDiagnostic(isAppended ? "Writing the file failed." : "Writing the temporary file failed.");
        return WriteResult::Failed;
    }
    // Asked only after the terminate line is out, so a file without entities is complete in form
    // though the result says there was nothing to write.
    if (file.entries == 0) {
        verev_MesgMgr::PrintMesg(Message::NoEntitiesWritten);
        return WriteResult::NothingToWrite;
    }
    return file.isSpoilt ? WriteResult::Failed : WriteResult::Success;
}
