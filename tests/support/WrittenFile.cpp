/*
 * Parses the text of an IGES file into sections, Global parameters and entities, and collects what
 * is wrong instead of throwing. The lines are split by section first; if that fails, nothing more
 * is parsed and only the faults are filled. Directory entries are then read in order, two lines
 * each, while a shared counter moves through the parameter lines. The views point into the text
 * passed in, but what WrittenFile keeps is copied into strings.
 */
#include "support/WellFormed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace {

using Faults = std::vector<std::string>;
using Lines = std::vector<std::string_view>;

// The order matters twice: it is the order of sections in a file and the index into the array of
// sections.
constexpr std::string_view kSections = "SGDPT";

int numberIn(std::string_view field)
{
    // Leading blanks are skipped, and a blank field gives 0.
    return std::atoi(std::string(field).c_str());
}

std::string_view trimmed(std::string_view text)
{
    // For a text of blanks alone, min stops at its size, and the npos + 1 below wraps to 0, so the
    // result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool isControl(char c)
{
    // Without the cast, a byte above 127 could be negative and count as a control character.
    return static_cast<unsigned char>(c) < ' ';
}

std::array<Lines, 5> splitIntoSections(std::string_view text, Faults& faults)
{
    std::array<Lines, 5> sections;
    // The first line sets the length for all: 81 with "\n", 82 with "\r\n". Without a newline npos
    // + 1 is 0, which the next test refuses before it could divide by it.
    const std::size_t stride = text.find('\n') + 1;
    if (stride <= 80 || text.size() % stride != 0) {
        faults.push_back("the lines are not all of 80 columns");
        return sections;
    }
    const std::string_view lineEnd = text.substr(80, stride - 80);
    std::size_t current = 0;
    for (; !text.empty(); text.remove_prefix(stride)) {
        const std::string_view line = text.substr(0, 80);
        // The search starts at the current section, so letters can only stay or move forward. An S
        // after a G is not found.
        current = kSections.find(line[72], current);
        if (current == std::string_view::npos || text.substr(80, lineEnd.size()) != lineEnd ||
            lineEnd.find_first_not_of("\r\n") != std::string_view::npos ||
            std::any_of(line.begin(), line.end(), isControl)) {
            faults.push_back("a line is out of shape or out of place: " + std::string(line));
            break;
        }
        sections[current].push_back(line);
        // The numbers start again at 1 in each section.
        if (numberIn(line.substr(73)) != std::ssize(sections[current]))
            faults.push_back("wrong sequence number: " + std::string(line));
    }
    return sections;
}

void checkTerminateLine(const std::array<Lines, 5>& sections, Faults& faults)
{
    if (sections[4].size() != 1)
        return faults.push_back("there is not exactly one Terminate line");
    for (std::size_t i = 0; i < 4; ++i) {
        // Each section has eight columns here, its letter and a count of seven digits, as in
        // "G0000003".
        const std::string_view field = sections[4][0].substr(8 * i, 8);
        if (sections[i].empty() || field[0] != kSections[i] ||
            numberIn(field.substr(1)) != std::ssize(sections[i]))
            faults.push_back("the section is empty, or its Terminate count wrong: " + std::string(field));
    }
}

bool isNumber(std::string_view text)
{
    double value = 0;
    // The character test keeps out words such as "inf", which from_chars would take. An empty
    // parameter passes, as it stands for a default.
    return text.find_first_not_of("0123456789+-.Ee") == std::string_view::npos &&
           std::from_chars(text.data(), text.data() + text.size(), value).ptr == text.data() + text.size();
}

/// Splits the data columns of a record, or of the Global section.
std::vector<std::string> parametersOf(std::string_view text, const std::string& where, Faults& faults)
{
    std::vector<std::string> parameters;
    for (;;) {
        // Trimming also removes the padding at the end, so blanks after the final semicolon do not
        // count as text.
        text = trimmed(text);
        const std::size_t digits = text.find_first_not_of("0123456789");
        const bool isString = digits > 0 && digits < text.size() && text[digits] == 'H';
        // A string is measured by its count, so commas and semicolons inside it do not end it. For
        // "4HA,;B," end is 1 + 1 + 4 = 6, the last comma.
        const std::size_t end =
            isString ? digits + 1 + numberIn(text.substr(0, digits)) : text.find_first_of(",;");
        // Covers both a missing delimiter, where end is npos, and a string count that runs past
        // the text.
        if (end >= text.size() || (text[end] != ',' && text[end] != ';')) {
            faults.push_back(where + ": no delimiter after " + std::string(text.substr(0, 40)));
            return parameters;
        }
        parameters.emplace_back(text.substr(0, end));
        if (!isString && !isNumber(parameters.back()))
            faults.push_back(where + ": not a number: " + parameters.back());
        if (text[end] == ';') {
            if (end + 1 != text.size())
                faults.push_back(where + ": text after the record delimiter");
            return parameters;
        }
        text.remove_prefix(end + 1);
    }
}

/// `nextLine` counts the parameter lines that earlier entities have taken.
WrittenEntity readEntity(int de, const Lines& directory, const Lines& data, std::size_t& nextLine,
                         Faults& faults)
{
    const auto text = [&](int field) {
        // Fields 1 to 10 are on the first line of the entry and 11 to 20 on the second, eight
        // columns each. Field 13 of DE 5 is at line index 5, column index 16.
        return directory[de - 1 + field / 11].substr(8 * ((field - 1) % 10), 8);
    };
    const auto number = [&](int field) { return numberIn(text(field)); };
    // The values are matched by position, so their order must follow the members of WrittenEntity.
    WrittenEntity entity{de,
                         number(1),
                         number(15),
                         number(7),
                         number(13),
                         number(5),
                         number(4),
                         number(12),
                         std::string(text(9)),
                         std::string(text(18)),
                         {},
                         {}};
    const std::string where = "DE " + std::to_string(de);
    // Parameter data must follow the order of the directory without gaps. The pointer counts from
    // 1, nextLine from 0. A failure leaves nextLine where it was, so entities after this one may
    // be reported too.
    if (number(2) != static_cast<int>(nextLine) + 1 || number(14) < 1 ||
        nextLine + number(14) > data.size()) {
        faults.push_back(where + ": wrong parameter pointer or line count");
        return entity;
    }

    std::string columns;
    for (int count = number(14); count > 0; --count, ++nextLine) {
        // Data fills 64 columns; then come a blank and the number of the owning entity in seven.
        columns += data[nextLine].substr(0, 64);
        if (data[nextLine][64] != ' ' || numberIn(data[nextLine].substr(65, 7)) != de)
            faults.push_back(where + ": wrong back pointer");
    }
    entity.parameters = parametersOf(columns, where, faults);
    // The loop needs references, as the last parameter is recognised by its address.
    for (const std::string& parameter : entity.parameters)
        entity.text += parameter + (&parameter == &entity.parameters.back() ? ';' : ',');
    // The type stands in both directory lines and at the start of the record. The test for
    // emptiness comes before integer(0), which would throw.
    if (number(11) != entity.type || entity.parameters.empty() || entity.integer(0) != entity.type)
        faults.push_back(where + ": the type numbers differ");
    return entity;
}

} // namespace

int WrittenEntity::integer(std::size_t index) const
{
    return numberIn(parameters.at(index));
}

double WrittenEntity::real(std::size_t index) const
{
    const std::string& digits = parameters.at(index);
    double value = 0;
    // Text that does not start with a number leaves the value at 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

WrittenFile::WrittenFile(std::string_view text)
{
    const std::array<Lines, 5> sections = splitIntoSections(text, faults);
    // The sections may be incomplete here, so reading entities from them would only add misleading
    // faults.
    if (!faults.empty())
        return;
    checkTerminateLine(sections, faults);
    const auto& [startLines, globalLines, directory, data, terminate] = sections;

    for (const std::string_view line : startLines)
        start.emplace_back(line.substr(0, 72));
    std::string globalColumns;
    for (const std::string_view line : globalLines)
        globalColumns += line.substr(0, 72);
    global = parametersOf(globalColumns, "Global section", faults);
    // Shifts the list by one, so that an index equals the parameter number.
    global.insert(global.begin(), "");

    std::size_t nextLine = 0;
    // An odd last line has no partner and is not read; with three lines only DE 1 is. The check
    // after the loop reports it.
    for (int de = 1; de < std::ssize(directory); de += 2)
        entities.push_back(readEntity(de, directory, data, nextLine, faults));
    if (directory.size() % 2 != 0 || nextLine != data.size())
        faults.push_back("some lines belong to no entity");
}

std::vector<WrittenEntity> WrittenFile::ofType(int type) const
{
    // The entities are copied in file order, so the result does not depend on the WrittenFile
    // staying alive.
    std::vector<WrittenEntity> found;
    std::copy_if(entities.begin(), entities.end(), std::back_inserter(found),
                 [type](const WrittenEntity& entity) { return entity.type == type; });
    return found;
}

std::vector<int> WrittenFile::types() const
{
    std::vector<int> numbers;
    for (const WrittenEntity& entity : entities)
        numbers.push_back(entity.type);
    return numbers;
}
