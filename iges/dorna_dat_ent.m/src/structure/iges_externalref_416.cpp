/*
 * Follows a reference from one IGES file to another and keeps the entities read from that second
 * file. iges_read_external_reference_by_DE accepts entries that name a whole file; the constructor
 * it calls takes the name from the record and has read_named_file try it as written and then
 * beside the outer file. tryToRead turns a failure into a phrase that completes the constructor's
 * message. The second read runs inside the first, so readNested shields the options and masks that
 * the two share.
 */
#include "entities/iges_externalref_416.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/Masks.h"
#include "PrivateInterfaces/ParameterWriter.h"
#include "PrivateInterfaces/ReadPass.h"
#include "PrivateInterfaces/ReadScope.h"
#include "PrivateInterfaces/TextFields.h"
#include "file/Diagnostics.h"
#include "file/iges_api.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"
#include "file/iges_scan.h"
#include "toolkit/base/ScopeExit.h"

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, iges::toUpper, iges::toUpper);
}

/// Reads another file in the middle of a read, and leaves what belongs to the outer file as it was.
int readNested(const VEXAFilePath& path, VEXADynamicArray<iges_entityHandle>& entities)
{
    const vexa::ScopedValue startText(iges_options::ir_start_section_str, std::nullopt);
    const vexa::ScopedValue lineEnd(iges_options::ir_eol_char_length, 0);
    // The option is replaced by its own present value, so the nested read starts with the outer
    // setting and whatever it changes is undone afterwards.
    const vexa::ScopedValue copious(iges_options::ir_copious_to_many, int{iges_options::ir_copious_to_many});
    const vexa::ScopedValue numbersOfTheOuterFile(iges::deMask(), iges::Mask());
    return api_iges_read(path, entities, nullptr);
}

/// Null when the file was read; otherwise why it was not.
const char* tryToRead(const VEXAFilePath& path, VEXADynamicArray<iges_entityHandle>& entities)
{
    // A pipe or a device could keep the read waiting for ever.
    if (!path.IsRegularFile())
        return "was not found";
    if (const char* objection = iges::ReadScope::objectionToReading(path))
        return objection;
    return readNested(path, entities) == iges::ReadResult::Success ? nullptr : "could not be read";
}

} // namespace

iges_entityHandle iges_read_external_reference_by_DE(int de, iges_scan& scan)
{
    constexpr int kWholeFileForm = 1;
    if (scan.entryType(de) != iges::EntityType::ExternalReference)
        return {};
    // Form 1 is followed. Another form is reported as lost, while an entry of a different type has
    // left above without a message.
    if (iges::directoryNumber(scan, de, iges::DirectoryField::Form) == kWholeFileForm)
        return vexa::make<iges_externalref_416>(de, scan);
    iges::reportLostGeometry(de, "External references of this form are not followed.");
    return {};
}

iges_externalref_416::iges_externalref_416(int de, iges_scan& scan) : EntityOf(de, scan)
{
    const bool opened = read_parameters(scan, [this](iges_pd_record& in) {
        file_name_ = storage_path_ = in.getString(1);
        return true;
    });
    if (!opened) {
        iges::reportUnreadable(de);
        return;
    }
    scan.markRead(de);
    // A problem is reported but does not decide validity, because a failed read may still have
    // delivered entities.
    if (const char* problem = read_named_file(scan.GetPath()))
        iges::reportLostGeometry(de, "The external file \"" + storage_path_ + "\" " + problem + ".");
    setValidity(!entities_.empty());
}

const char* iges_externalref_416::read_named_file(const VEXAFilePath& outer)
{
    if (file_name_.empty())
        return "was not found";
    if (equalIgnoringCase(file_name_, outer.GetPath()) ||
        equalIgnoringCase(file_name_, outer.GetFileName())) {
        // storage_path_ still holds the name, so the constructor's message can show it.
        file_name_.clear();
        return "is being read already";
    }
    const char* problem = tryToRead(storage_path_, entities_);
    if (!entities_.empty() || outer.GetDirectory().empty())
        return problem;

    // This has to be asked before storage_path_ changes. If the file as named exists but neither
    // attempt gave entities, the first problem is the one worth reporting; the second would often
    // be just "was not found".
    const bool wasFound = VEXAFilePath(storage_path_).IsRegularFile();
    storage_path_ = outer.GetDirectory() + file_name_;
    const char* problemBeside = tryToRead(storage_path_, entities_);
    return entities_.empty() && wasFound ? problem : problemBeside;
}

int iges_externalref_416::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) { out << file_name_; });
}

iges_entityHandle iges_externalref_416::getEntity(int index) const
{
    return vexa::itemAt(entities_, index);
}
