// The Global section of a document's file, and the toolkit's file header.

#include "document/IGES_DocumentTag.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "file/iges_scan.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXADate.h"

#include <cstring>

#include <sys/stat.h>

namespace {

/// The device and inode under a stream; zeros where the system cannot tell them.
std::pair<std::uint64_t, std::uint64_t> fileUnder(FILE* stream)
{
    struct stat status {};
    if (!stream || fstat(fileno(stream), &status) != 0)
        return {};
    return {status.st_dev, status.st_ino};
}

/// From "YYMMDD.HHNNSS" or "YYYYMMDD.HHNNSS"; nothing for any other text.
std::optional<VEXAString> formatDate(const char* time)
{
    constexpr std::size_t kMonthAndDay = 4;
    // Takes the leading digits and stops at the point, so the time of day is dropped. Since
    // nothing but digits is left, the conversion of the month below cannot throw.
    const VEXAString digits(time, std::strspn(time, "0123456789"));
    if (digits.size() != kMonthAndDay + 2 && digits.size() != kMonthAndDay + 4)
        return std::nullopt;

    // The year takes what precedes the last four digits. With 8 digits the month starts at 4 and
    // the day at 6, with 6 digits they start at 2 and 4.
    const std::size_t month = digits.size() - kMonthAndDay;
    VEXAString date;
    VEXADate::FormatDate(VEXADate::GetMonthStr(std::stoi(digits.substr(month, 2))), digits.substr(month + 2),
                         digits.substr(0, month), date);
    return date;
}

void copyGroupTypes(const VEXADynamicArray<int>& types, VEXAFileHeader& header)
{
    // Without group types the header gets no configuration count at all, rather than a count of 0.
    if (types.empty())
        return;
    VEXAFileHeader::Configurations configurations;
    for (const int type : types)
        configurations.names.push_back(std::to_string(type));
    header.SetValue(VEXAFileHeader::CONFIGURATIONS_COUNT, static_cast<int>(types.size()));
    header.SetConfigurations(std::move(configurations));
}

} // namespace

// Reads the header if that has not been done, then passes its unit and texts on to the document. A
// header that is already known is passed on again at each call, even when there is no file any
// more.
VEXAResult IGES_DocumentTag::DoLoadHeader()
{
    VEXAFilePath path;
    FILE* stream = nullptr;
    if (const VEXAFileHandle& file = GetFileHandle()) {
        (void)file->GetFilePath(path);
        (void)file->GetFilePointer(stream);
    }
    // From here on the document's handle wraps the open stream, and Load() prefers a stream to a
    // path.
    if (stream)
        SetFileHandle(vexa::make<VEXAIgesFilePointerFile>(stream));

    const bool hasFile = path.IsValid() || stream;
    if (hasFile && !headerIsRead_) {
        if (const VEXAResult result = readHeaderRecord(path, stream); result.IsFailure())
            return result;
    }
    if (headerIsRead_) {
        VEXAUnit unit{};
        // A missing or unknown unit name leaves the document's unit as it was.
        if (header_->GetUnitString() &&
            VEXAUnitValue::GetUnitFromString(header_->GetUnitString(), unit).IsSuccess())
            (void)SetUnit(unit);
        (void)UpdateFileHeaderInfo(header_.get());
    }
    return hasFile ? VEXAResult::Success : VEXAResult::NotAvailable;
}

VEXAResult IGES_DocumentTag::readHeaderRecord(const VEXAFilePath& path, FILE* stream)
{
    // The opened file is not used. The test tells a file that cannot be opened from one whose
    // header is bad, which ends in Failure below.
    if (!stream && !path.OpenFile("rb"))
        return VEXAResult::CannotOpenFile;

    header_ = std::make_unique<VEXAIgesHeaderInfo>();
    iges_scan::LoadedFile bytes;
    if (keepHeader(stream ? api_iges_read_header_stream(stream, header_.get(), &bytes)
                          : api_iges_read_header_and_type(path, header_.get(), &bytes))) {
        // The bytes are kept for the full read that may follow, together with what identifies
        // their source. For a stream the path stays empty, which matches what FillDocument(FILE*)
        // asks for.
        loadedFile_ = {std::move(bytes), stream ? std::string() : path.GetPath(), stream, fileUnder(stream)};
        return VEXAResult::Success;
    }
    // A half-filled record must not stay behind, as beginRead() would reuse it.
    header_.reset();
    return VEXAResult::Failure;
}

iges_scan::LoadedFile IGES_DocumentTag::takeLoadedFile(const VEXAFilePath& path, FILE* stream)
{
    // The store is emptied whether or not the file matches, so the bytes are handed out once at
    // most and those of another file do not linger.
    LoadedFile loaded = std::exchange(loadedFile_, {});
    // A closed stream's address can be given to a new one, so equal pointers do not prove the same
    // file, and device and inode are compared too. For a read by path both sides are zeros.
    const bool sameFile =
        loaded.path == path.GetPath() && loaded.stream == stream && loaded.streamFile == fileUnder(stream);
    return sameFile ? std::move(loaded.bytes) : iges_scan::LoadedFile();
}

bool IGES_DocumentTag::keepHeader(int readResult)
{
    // A failed read leaves headerIsRead_ as it was. On success header_ must be set, since the
    // Start text goes into it.
    if (readResult != iges::ReadResult::Success)
        return false;
    // The reader keeps the Start text of the last file only.
    if (const auto& start = iges_options::ir_start_section_str; start && !headerIsRead_)
        header_->SetStartSectionString(start->c_str());
    // Set after the Start text is taken, so the full read, which comes through here again after a
    // separate header read, leaves that text alone.
    headerIsRead_ = true;
    return true;
}

VEXAResult IGES_DocumentTag::UpdateFileHeaderInfo(const VEXAIgesHeaderInfo* record)
{
    if (!record)
        return VEXAResult::InvalidIdentifier;

    VEXAFileHeader& header = InitializeFileHeader();
    // A null text is skipped, so the key keeps the value it had before.
    const auto setText = [&header](const char* key, const char* text) {
        if (text)
            header.SetValue(key, text);
    };
    if (const char* time = record->GetCreateTime()) {
        // The time is stored as it stands in the file, even when formatDate cannot read it and no
        // modification date is set.
        header.SetValue("Date+Time of Creation", time);
        if (const auto date = formatDate(time))
            header.SetValue(VEXAFileHeader::MODIFICATION_DATE, *date);
    }
    setText(VEXAFileHeader::FILE_NAME, record->GetFileName());
    setText(VEXAFileHeader::AUTHOR, record->GetAuthor());
    setText(VEXAFileHeader::ORGANIZATION, record->GetAuthorOrganisation());
    setText(VEXAFileHeader::SOURCE_SYSTEM, record->GetSendingSystem());
    setText("Sending Product ID", record->GetProductId());
    setText("Receiving System ID", record->GetReceivingSystem());
    setText("Preprocessor Version", record->GetPreprocessorVersion());
    setText(VEXAFileHeader::VERSION, getIgesVersionForValue(record->GetSpecVersion()));
    setText(VEXAFileHeader::UNITS, record->GetUnitString());
    header.SetValue("Units ID", record->GetUnitId());
    header.SetValue(VEXAFileHeader::TOLERANCE, record->GetResolution());
    header.SetValue("Maximum Coordinate", record->GetMaxCoord());
    header.SetValue("Model Scale", record->GetModelScale());
    setText(VEXAFileHeader::COMMENT, record->GetStartSectionString());
    header.SetValue("Line Weight", record->GetLineWeight());
    header.SetValue("Line Width", record->GetLineWidth());
    header.SetValue(VEXAFileHeader::DOCUMENT_TYPE, record->GetDocumentType());
    copyGroupTypes(record->GetGroupTypesArray(), header);
    return VEXAResult::Success;
}

const char* IGES_DocumentTag::getIgesVersionForValue(int flag)
{
    constexpr const char* kVersions[] = {
        "1.0", "ANSI Y14.26M - 1981", "2.0", "3.0", "ASME/ANSI Y14.26M - 1987",
        "4.0", "ASME Y14.26M - 1989", "5.0", "5.1", "5.2"};
    // Flags count from 1: flag 1 gives "1.0", 9 gives "5.1" and 10 gives "5.2". Those outside the
    // table, 0 and negative ones included, give "5.3".
    return flag >= 1 && flag <= std::ssize(kVersions) ? kVersions[flag - 1] : "5.3";
}

// The caller owns the record, and gets null when the header cannot be read.
std::unique_ptr<VEXAIgesHeaderInfo> IGES_DocumentTag::getFileHeader(const char* path)
{
    auto record = std::make_unique<VEXAIgesHeaderInfo>();
    if (api_iges_read_header(path, record.get()) != iges::ReadResult::Success)
        record.reset();
    return record;
}

void IGES_DocumentTag::scanfile(const char* path, FILE* log)
{
    init_verev_mesg_file(log);
    // Closes the log on each way out, also when the file does not open. Being declared first, it
    // runs last, after the scan and the file are gone.
    const vexa::ScopeExit closeLog([] { close_verev_mesg_file(true); });

    const vexa::OwnedFile file = VEXAFilePath(path).OpenFile("rb");
    if (!file)
        return;
    // The scan works on a borrowed pointer, so the file has to outlive it.
    iges_scan scan(file.get());
    int independent = 0;
    if (scan.file_check() == iges::ReadResult::Success)
        iges_print_entity_table(scan.scan_file(independent));
}

int IGES_DocumentTag::setheader(const char* author, const char* organisation, const char* productId,
                                const char* receivingSystem)
{
    return api_iges_define_header(author, organisation, productId, receivingSystem);
}
