#pragma once

#include <concepts>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Status numbers: blank status, subordinate switch, use flag and hierarchy, two digits each.
inline constexpr const char* kIndependent = "00000000";
inline constexpr const char* kDependent = "00010000";
inline constexpr const char* kLogicallyDependent = "00020000";
inline constexpr const char* kParametric = "00010500";
inline constexpr const char* kBlanked = "01000000";

/// The directory entry of a record: `file.add("110,...;", {.matrix = m, .status = kDependent})`.
struct Entry {
    int form = 0;
    int matrix = 0; ///< A DE pointer.
    int color = 0;  ///< A colour number, or a negated DE pointer.
    std::string status = kIndependent;
    std::string label = {};
    int level = 0;
    int font = 0;
    int weight = 0;
};

/// "3HABC" for "ABC".
std::string hollerith(std::string_view text);

/// The parameter text of a record. Numbers are printed exactly, texts stand as they are, and a
/// container gives a parameter to each element: `record(110, 0, 0, 0, std::array{1.5, 0., 0.})`.
template <class... Parameters>
std::string record(int type, const Parameters&... parameters);

/// Builds the text of a small IGES file, in millimetres unless told otherwise.
class IgesFile {
public:
    /// Adds a record, such as "110,0,0,0,1,0,0;", and gives its DE pointer. The type is its first
    /// number. Lines are cut after a delimiter, or at a newline in the text.
    int add(std::string parameters, Entry entry = {});
    /// The same, physically dependent.
    int addChild(std::string parameters, Entry entry = {});
    /// Add a matrix 124.
    int addShift(double x, double y, double z, Entry entry = {});
    int addQuarterTurnAboutZ(double x = 0, double y = 0, double z = 0, Entry entry = {});
    /// The DE pointer that the next record will get, for pointers that look ahead.
    [[nodiscard]] int nextDE() const { return 2 * static_cast<int>(records_.size()) + 1; }

    /// Replaces the text of Global parameter 1 to 25: `setGlobal(5, hollerith("KELDA"))`.
    IgesFile& setGlobal(int number, std::string text);
    IgesFile& setUnit(int flag, std::string_view name);
    /// For the Global section; records are written as given.
    IgesFile& setDelimiters(char parameter, char record);
    IgesFile& setStart(std::string text);
    IgesFile& setLineEnd(std::string lineEnd);

    /// The lines of the file, without their ends, for tests that damage them.
    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] std::string text() const;
    operator std::string() const { return text(); }

private:
    struct Record {
        std::string parameters;
        Entry entry;
    };

    std::string globalText() const;

    std::vector<Record> records_;
    std::map<int, std::string> globals_;
    std::string start_ = "Test file";
    std::string lineEnd_ = "\n";
    char parameterDelimiter_ = ',';
    char recordDelimiter_ = ';';
};

std::string joinLines(const std::vector<std::string>& lines, std::string_view lineEnd = "\n");

namespace detail {

std::string exactText(double number);

template <class Parameter>
void appendParameter(std::string& text, const Parameter& parameter)
{
    if constexpr (std::integral<Parameter>) {
        text += ',' + std::to_string(parameter);
    } else if constexpr (std::floating_point<Parameter>) {
        text += ',' + exactText(parameter);
    } else if constexpr (std::convertible_to<const Parameter&, std::string_view>) {
        (text += ',') += parameter;
    } else if constexpr (requires { parameter.z(); }) {
        for (const double coordinate : {parameter.x(), parameter.y(), parameter.z()})
            appendParameter(text, coordinate);
    } else {
        for (const auto& element : parameter)
            appendParameter(text, element);
    }
}

} // namespace detail

template <class... Parameters>
std::string record(int type, const Parameters&... parameters)
{
    std::string text = std::to_string(type);
    (detail::appendParameter(text, parameters), ...);
    return text + ';';
}
