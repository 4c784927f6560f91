/*
 * Writes the Global section of an IGES file. The header returned by writeHeader() is first
 * completed in place, then its values are joined with constants into one text of 25 parameters,
 * and that text goes to iges_write_global_lines to be cut into lines. Parameters are known by
 * position alone, so the order of the calls that build the text is the file format.
 */
#include "PrivateInterfaces/OutputFile.h"
#include "PrivateInterfaces/TextFields.h"
#include "document/IGES_OptionDoc.h"
#include "file/IGES_Def.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_file_writer.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAFilePath.h"
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"
#include "toolkit/base/VEXAOptions.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"

#include <cmath>
#include <ctime>

using namespace iges;

namespace {

constexpr int kVersionFlag = 11;    // IGES 5.3
constexpr int kJamaVersionFlag = 8; // IGES 5.0

/// Stores what the writer decides, and a default for what the host has left open.
void completeHeader(VEXAIgesHeaderInfo& header, const char* fileName)
{
    // Replaces a null text only; an empty string set by the host is kept.
    const auto orNoname = [](const char* text) { return text ? text : "Noname"; };
    header.SetProductId(orNoname(header.GetProductId()));
    header.SetReceivingSystem(orNoname(header.GetReceivingSystem()));
    header.SetAuthor(orNoname(header.GetAuthor()));
    header.SetAuthorOrganisation(orNoname(header.GetAuthorOrganisation()));
    header.SetFileName(VEXAStringAsciiCharUtil(VEXAFilePath(fileName).GetFileName()).c_str());
    header.SetSendingSystem("Morvane Corp.");
    // A write unit of 0 means that none is chosen, and millimetres are used.
    header.SetUnitId(iges_options::iw_write_unit != 0 ? iges_options::iw_write_unit : IGES_Def::Millimetre);
    // Takes the unit just stored, so it has to follow SetUnitId.
    iges_set_unit_name(header.GetUnitId());
    if (header.GetLineWeight() == 0)
        header.SetLineWeight(1);
    if (header.GetLineWidth() == 0.0)
        header.SetLineWidth(1.0);
}

/// Builds the text of the section, parameter by parameter.
class GlobalText {
public:
    GlobalText& string(std::string_view value)
    {
        // The string goes in as "*2HIN" for "IN"; takeToken later strips the asterisk. The empty
        // verbatim call adds just the comma.
        appendString(text_, value);
        return verbatim("");
    }
    GlobalText& integer(int value) { return verbatim(std::to_string(value)); }
    /// `printed` is the value in the format wanted, which does not serve for every value.
    GlobalText& real(double value, const std::string& printed)
    {
        // NaN and infinity fail this test as well and reach appendReal, which writes them as "0."
        // and reports the file as spoilt.
        constexpr double largestPrinted = 1e15;
        if (std::abs(value) < largestPrinted)
            return verbatim(printed);
        appendReal(text_, value);
        return verbatim("");
    }
    GlobalText& verbatim(std::string_view parameters)
    {
        (text_ += parameters) += ',';
        return *this;
    }
    [[nodiscard]] std::string finish()
    {
        // Every parameter was added with a comma after it; the last comma gives way to the record
        // delimiter.
        text_.dropLast(1);
        text_ += ';';
        return std::string(text_.view());
    }

private:
    TextBuffer text_;
};

} // namespace

std::string iges_write_date()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string date =
        vexa::printed("%04d%02d%02d.%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec);
    // Without the century, 20240305.140709 becomes 240305.140709.
    const bool dropsCentury =
        iges_options::iw_write_for_JAMA || IGES_OptionDoc::DivuVede == IGES_OptionDoc::Date::TwoDigitYear;
    return date.substr(dropsCentury ? 2 : 0);
}

int iges_write_global_section(FILE* out, const char* fileName)
{
    // Has to outlive the printing of the reals below: printf follows the numeric locale, and a
    // decimal comma would read as a delimiter.
    const VEXALocalNumericLocaleOverride locale;
    VEXAIgesHeaderInfo& header = writeHeader();
    completeHeader(header, fileName);
    // Taken once, so that parameters 18 and 25 hold the same moment.
    const std::string date = iges_write_date();
    // Millimetres divided by millimetres per unit: a tolerance of 0.001 with a factor of 25.4 is
    // printed as 3.9e-05.
    const double resolution =
        IGES_OptionDoc::getWriteTolInMM() / get_ScaleFactor_From_IGESUnit(header.GetUnitId());

    GlobalText text;
    // The two delimiters come out as "1H,,1H;,", the form that findDelimiters looks for.
    text.string(",").string(";").string(header.GetProductId()).string(header.GetFileName());
    // Reading chooses its tolerances and conventions by these two.
    text.string(header.GetSendingSystem());
    text.string("3D Vandrix " + VEXAOptionUtils::GetStringValue(IGES_OptionDoc::WriteProcessor));
    // Fills parameters 7 to 11 in one call; a value more or less here would shift all that follow.
    text.verbatim("32,38, 6,308,15"); // The sizes of integers and reals.
    text.string(header.GetReceivingSystem());
    text.verbatim("1.000"); // The model scale.
    text.integer(header.GetUnitId()).string(header.GetUnitString());
    text.integer(header.GetLineWeight())
        .real(header.GetLineWidth(), vexa::printed("%.3f", header.GetLineWidth()));
    text.string(date).real(resolution, vexa::printed("%1.1e", resolution));
    text.verbatim("0.00"); // The largest coordinate is not stated.
    text.string(header.GetAuthor()).string(header.GetAuthorOrganisation());
    text.integer(iges_options::iw_write_for_JAMA ? kJamaVersionFlag : kVersionFlag);
    text.integer(0); // No drafting standard.
    text.string(date);
    iges_write_global_lines(text.finish().c_str(), out);
    return 0;
}
