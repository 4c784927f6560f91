/*
 * Takes the bytes of an IGES file apart into option lines, global values and records, and puts
 * such values together as a file again. The constructor sorts lines by the section letter in
 * column 73, joins the Global lines before splitting them, and takes Directory lines in pairs,
 * each pair fetching its own Parameter lines. Damage is not reported: what cannot be read becomes
 * 0, an empty text or a shorter list. On the way back, IgesFile is given values alone.
 */
#include "Draft.h"

#include "Exercise.h"

#include <algorithm>
#include <charconv>

namespace fuzz {
namespace {

using Lines = std::vector<std::string_view>;

constexpr std::size_t kFieldWidth = 8;
constexpr std::size_t kParameterColumns = 64;
constexpr std::size_t kTextColumns = 72;

std::string_view trimmed(std::string_view text)
{
    // For a text of blanks both searches return npos: min() then removes everything, and npos + 1
    // wraps to 0, which gives an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

Lines linesOfSection(std::string_view text, char letter)
{
    Lines lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        if (line.size() > kTextColumns && line[kTextColumns] == letter)
            lines.push_back(line.substr(0, kTextColumns));
        // A "\r\n" counts as two breaks with an empty line between them, which is too short to
        // have a section letter.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return lines;
}

/// Splits at the default delimiters, but not within a string.
std::vector<std::string> parametersOf(std::string_view text)
{
    std::vector<std::string> parameters;
    for (;;) {
        text = trimmed(text);
        const std::size_t digits = text.find_first_not_of("0123456789");
        const bool isString = digits < text.size() && text[digits] == 'H';
        // In "3Ha,;" the search starts at 1 + 1 + 3 = 5, past the delimiters inside the string. A
        // length beyond the end finds nothing, and the rest becomes one value.
        const std::size_t end = text.find_first_of(",;", isString ? digits + 1 + integerIn(text) : 0);
        parameters.emplace_back(text.substr(0, end));
        if (end == text.npos || text[end] == ';')
            return parameters;
        text.remove_prefix(end + 1);
    }
}

Draft::Record recordOf(std::string_view first, std::string_view second, const Lines& data)
{
    const auto field = [&](int number) {
        // Field 15 is on the second line, at offset 14 % 10 * 8 = 32. Fields 10 and 20 start at
        // the very end of the 72 columns and come out empty.
        return (number <= 10 ? first : second).substr((number - 1) % 10 * kFieldWidth, kFieldWidth);
    };
    const auto integer = [&](int number) { return integerIn(field(number)); };

    std::string text;
    // The pointer counts from 1, and a 0 or negative one is taken as 1. The loop's end is cut to
    // the lines there are, so a wrong count cannot run past them.
    const long firstLine = std::max(integer(2), 1) - 1;
    for (long line = firstLine; line < std::min(firstLine + integer(14), std::ssize(data)); ++line)
        text += data[line].substr(0, kParameterColumns);
    return {{.form = integer(15),
             .matrix = integer(7),
             .color = integer(13),
             .status = std::string(field(9)),
             .label = std::string(field(18)),
             .level = integer(5),
             .font = integer(4),
             .weight = integer(12)},
            parametersOf(text)};
}

std::string joined(const std::vector<std::string>& pieces, char between)
{
    std::string text;
    for (const std::string& piece : pieces)
        text.append(piece) += between;
    // Drops the last separator. With no pieces, 0 - 1 wraps to npos and the result stays empty.
    return text.substr(0, text.size() - 1);
}

} // namespace

// Text after the digits is ignored, so "12ab" gives 12. A number too large for int gives 0, and so
// does "+5", since from_chars takes no plus sign.
int integerIn(std::string_view field)
{
    field = trimmed(field);
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

Draft::Draft(std::string_view text)
{
    for (const std::string_view line : linesOfSection(text, 'S'))
        if (line.starts_with(kReadOption) || line.starts_with(kWriteOption))
            options.emplace_back(trimmed(line));

    std::string global;
    for (const std::string_view line : linesOfSection(text, 'G'))
        global += line;
    globals = parametersOf(global);

    const Lines directory = linesOfSection(text, 'D');
    const Lines data = linesOfSection(text, 'P');
    // A last Directory line without its partner is dropped.
    for (std::size_t line = 0; line + 1 < directory.size(); line += 2)
        records.push_back(recordOf(directory[line], directory[line + 1], data));
}

IgesFile Draft::file() const
{
    IgesFile file;
    file.setStart(joined(options, '\n'));
    int number = 0;
    for (const std::string& value : globals)
        file.setGlobal(++number, value);
    for (const Record& record : records)
        file.add(joined(record.parameters, ',') + ';', record.entry);
    return file;
}

} // namespace fuzz
