/*
 * Collects records and global values, and lays them out as the fixed 80-column lines of an IGES
 * file. Records are kept as text until lines() is called, which cuts them to width and works out
 * the pointers between the directory and parameter sections. DE pointers depend on the order of
 * adding alone, so they can be handed out at once.
 */
#include "support/IgesFile.h"

#include "toolkit/base/Printf.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

/// Pieces of at most `width` characters, cut at a newline, or else after a delimiter if possible.
std::vector<std::string> cut(std::string_view text, std::size_t width, std::string_view delimiters)
{
    std::vector<std::string> pieces;
    // The loop body runs at least once, so an empty text still gives one blank piece.
    do {
        std::string_view piece = text.substr(0, width);
        // Looking one character past the width keeps a line of exactly that length whole when a
        // newline follows, instead of cutting it at its last delimiter.
        if (const auto newline = text.substr(0, width + 1).find('\n'); newline != std::string_view::npos)
            piece = text.substr(0, newline);
        else if (const auto last = piece.find_last_of(delimiters);
                 text.size() > width && last != std::string_view::npos)
            piece = piece.substr(0, last + 1);
        text.remove_prefix(piece.size());
        // The newline is dropped with the piece it ends, so one at the very end of the text adds
        // no blank piece.
        if (text.starts_with('\n'))
            text.remove_prefix(1);
        // Padding keeps what is appended after the piece in its fixed columns.
        pieces.emplace_back(piece).resize(width, ' ');
    } while (!text.empty());
    return pieces;
}

// Expects texts of 72 characters; the letter and a seven-digit number fill the line to 80. The
// last number, which is also the count of lines, is returned for the terminate section.
int appendSection(std::vector<std::string>& file, const std::vector<std::string>& texts, char letter)
{
    int number = 0;
    for (const std::string& text : texts)
        file.push_back(text + vexa::printed("%c%7d", letter, ++number));
    return number;
}

} // namespace

std::string detail::exactText(double number)
{
    std::array<char, 32> buffer{};
    // Without a precision, to_chars gives the shortest text that reads back as the same double.
    std::string text(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), number).ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    // The point marks the number as real, and has to stand before an exponent: 1 becomes "1." and
    // 1e20 becomes "1.E+20".
    if (text.find('.') == std::string::npos)
        text.insert(std::min(text.find('E'), text.size()), ".");
    return text;
}

std::string hollerith(std::string_view text)
{
    return std::to_string(text.size()).append("H").append(text);
}

std::string joinLines(const std::vector<std::string>& lines, std::string_view lineEnd)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append(lineEnd);
    return text;
}

int IgesFile::add(std::string parameters, Entry entry)
{
    // Must be read before the record is stored, since it is derived from their count. A record
    // takes two directory lines, so the pointers run 1, 3, 5.
    const int de = nextDE();
    records_.push_back({std::move(parameters), std::move(entry)});
    return de;
}

int IgesFile::addChild(std::string parameters, Entry entry)
{
    // Changes the subordinate switch alone, so "01000000" becomes "01010000" and stays blanked.
    entry.status.replace(2, 2, "01");
    return add(std::move(parameters), std::move(entry));
}

int IgesFile::addShift(double x, double y, double z, Entry entry)
{
    return add(record(124, 1., 0., 0., x, 0., 1., 0., y, 0., 0., 1., z), std::move(entry));
}

int IgesFile::addQuarterTurnAboutZ(double x, double y, double z, Entry entry)
{
    // The matrix goes row by row, each row ending in its shift; the point (1, 0, 0) is taken to
    // (x, 1 + y, z).
    return add(record(124, 0., -1., 0., x, 1., 0., 0., y, 0., 0., 1., z), std::move(entry));
}

IgesFile& IgesFile::setGlobal(int number, std::string text)
{
    globals_[number] = std::move(text);
    return *this;
}

IgesFile& IgesFile::setUnit(int flag, std::string_view name)
{
    return setGlobal(14, std::to_string(flag)).setGlobal(15, hollerith(name));
}

IgesFile& IgesFile::setDelimiters(char parameter, char record)
{
    parameterDelimiter_ = parameter;
    recordDelimiter_ = record;
    return setGlobal(1, hollerith({&parameter, 1})).setGlobal(2, hollerith({&record, 1}));
}

IgesFile& IgesFile::setStart(std::string text)
{
    start_ = std::move(text);
    return *this;
}

IgesFile& IgesFile::setLineEnd(std::string lineEnd)
{
    lineEnd_ = std::move(lineEnd);
    return *this;
}

std::string IgesFile::globalText() const
{
    constexpr std::array defaults{"1H,",
                                  "1H;",
                                  "4Htest",
                                  "8Htest.igs",
                                  "11HTest system",
                                  "12HTest builder",
                                  "32",
                                  "38",
                                  "6",
                                  "308",
                                  "15",
                                  "4Htest",
                                  "1.",
                                  "2",
                                  "2HMM",
                                  "1",
                                  "1.",
                                  "15H20200102.030405",
                                  "1.E-6",
                                  "1000.",
                                  "6HAuthor",
                                  "12HOrganisation",
                                  "11",
                                  "0",
                                  "15H20200102.030405"};
    std::string text;
    int number = 0;
    for (const char* value : defaults) {
        // Global parameters count from 1, and a text set under a number beyond the defaults is not
        // written.
        const auto given = globals_.find(++number);
        text.append(given == globals_.end() ? value : given->second) += parameterDelimiter_;
    }
    // The loop puts a parameter delimiter after the last value too, which gives way here to the
    // record delimiter.
    text.back() = recordDelimiter_;
    return text;
}

std::vector<std::string> IgesFile::lines() const
{
    // A record written with other delimiters than these is cut at the width alone.
    const std::string delimiters{parameterDelimiter_, recordDelimiter_};
    std::vector<std::string> directory;
    std::vector<std::string> parameters;
    for (const auto& [text, entry] : records_) {
        // atoi stops at the first character that is not a digit, so "110,0,0" gives 110.
        const int type = std::atoi(text.c_str());
        const std::size_t first = parameters.size() + 1;
        // The 64 columns of text are followed by 8 for the DE pointer of the record. It is taken
        // from the directory size, so the directory lines must be added after this loop.
        for (const std::string& piece : cut(text, 64, delimiters))
            parameters.push_back(piece + vexa::printed("%8zu", directory.size() + 1));
        directory.push_back(vexa::printed("%8d%8zu%8d%8d%8d%8d%8d%8d%8s", type, first, 0, entry.font,
                                          entry.level, 0, entry.matrix, 0, entry.status.c_str()));
        directory.push_back(vexa::printed("%8d%8d%8d%8zu%8d%16s%8s%8d", type, entry.weight, entry.color,
                                          parameters.size() + 1 - first, entry.form, "", entry.label.c_str(),
                                          0));
    }

    std::vector<std::string> file;
    const int s = appendSection(file, cut(start_, 72, ""), 'S');
    const int g = appendSection(file, cut(globalText(), 72, delimiters), 'G');
    const int d = appendSection(file, directory, 'D');
    const int p = appendSection(file, parameters, 'P');
    // Four counts of eight columns and 40 blanks make up the 72 columns before the section letter.
    appendSection(file, {vexa::printed("S%7dG%7dD%7dP%7d%40s", s, g, d, p, "")}, 'T');
    return file;
}

std::string IgesFile::text() const
{
    return joinLines(lines(), lineEnd_);
}
