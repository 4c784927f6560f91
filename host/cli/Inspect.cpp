// vexa-iges inspect: reads a file to full topology and geometry, and tells what it holds.

#include "host/Annotations.h"
#include "host/Counts.h"
#include "host/cli/Command.h"
#include "host/cli/Input.h"
#include "host/cli/OptionArguments.h"
#include "host/cli/Session.h"

#include <CLI/App.hpp>
#include <nlohmann/json.hpp>

#include <iomanip>
#include <iostream>
#include <set>

namespace host {
namespace {

using Json = nlohmann::ordered_json;

// All that a report needs, gathered before anything is printed, so that the JSON and the text come
// from the same data and a failed read prints neither.
struct Findings {
    Reading reading;
    std::vector<Annotation> annotations;
    Session::Unsupported unsupported;
    std::vector<std::string> losses;
};

Gk_Unit unitOf(const Model& model)
{
    Gk_Unit unit;
    (void)GetGkUnitFromVEXAUnit(model.unit, unit);
    return unit;
}

// The names serve both as JSON keys and as row labels, so a change here shows in both forms.
// "lost" counts distinct losses, since `Session::losses` drops repeats.
std::vector<std::pair<const char*, std::uint64_t>> namedCounts(const Findings& findings)
{
    const Model& model = findings.reading.model;
    const Counts counts = countsOf(model);
    return {{"bodies", counts.bodies},        {"solids", counts.solids},
            {"faces", counts.faces},          {"edges", counts.edges},
            {"wire_edges", counts.wireEdges}, {"points", counts.points},
            {"instances", counts.instances},  {"groups", model.groups.size()},
            {"views", model.views.size()},    {"annotations", findings.annotations.size()},
            {"lost", findings.losses.size()}};
}

// Tries a whole number, then a real, then text; a value that yields none of these becomes an empty
// string.
Json toJson(const VEXAValue& value)
{
    if (int whole = 0; value.GetValue(whole).IsSuccess())
        return whole;
    if (double real = 0; value.GetValue(real).IsSuccess())
        return real;
    return value.ValueOr(VEXAString());
}

/// Visits each run of instances that differ only in their placement, with its length.
template <class Visit>
void forEachRun(const std::vector<Instance>& instances, Visit visit)
{
    for (auto first = instances.begin(); first != instances.end();) {
        // The search starts at `first`, which matches itself, so a run has at least one member and
        // the loop moves on. Only neighbours are joined: definitions 4, 4, 7, 4 under one name
        // give runs of 2, 1 and 1.
        const auto last = std::find_if(first, instances.end(), [&](const Instance& other) {
            return other.definition != first->definition || other.name != first->name;
        });
        visit(*first, last - first);
        first = last;
    }
}

// One entry stands for a whole run, so placements do not appear. "definition" is an index into the
// "definitions" array of `assemblyJson`.
Json toJson(const std::vector<Instance>& instances)
{
    Json list = Json::array();
    forEachRun(instances, [&](const Instance& instance, std::ptrdiff_t count) {
        list.push_back({{"name", instance.name}, {"definition", instance.definition}, {"count", count}});
    });
    return list;
}

/// Definitions are listed once and named by their index, since a tree of shared ones can be huge.
Json assemblyJson(const Model& model)
{
    Json definitions = Json::array();
    // Keeps the order of `model.definitions` and skips none, or the indices written by `toJson`
    // would point at the wrong entries.
    for (const Definition& definition : model.definitions) {
        Json& entry = definitions.emplace_back(Json{{"name", definition.name}});
        if (definition.isAssembly)
            entry["components"] = toJson(definition.components);
        else
            entry["bodies"] = definition.bodies.size();
    }
    return {{"roots", toJson(model.roots)}, {"definitions", std::move(definitions)}};
}

void printJson(const Findings& findings)
{
    const Gk_Unit unit = unitOf(findings.reading.model);
    Json report{{"unit", unit.name()}, {"millimetres_per_unit", unit.factor()}};
    for (const auto& [name, count] : namedCounts(findings))
        report[name] = count;

    report["header"] = Json::object();
    for (const auto& [key, value] : findings.reading.header.GetEntries())
        report["header"][key] = toJson(value);
    report["assembly"] = assemblyJson(findings.reading.model);
    // Set to an empty array first, so that a file without annotations gives [] and not a missing
    // key.
    report["annotation_list"] = Json::array();
    for (const Annotation& annotation : findings.annotations)
        report["annotation_list"].push_back(
            {{"kind", annotation.kind}, {"de", annotation.directoryEntry}, {"texts", annotation.texts}});
    report["unsupported"] = Json::array();
    for (const auto& [type, count] : findings.unsupported)
        report["unsupported"].push_back({{"type", type}, {"count", count}});
    report["losses"] = findings.losses;

    // A file's texts need not be UTF-8.
    std::cout << report.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

/// A file's text on one line, without the control characters that could command a terminal.
std::string printable(const std::string& text)
{
    // A run of blanks becomes one space, and none is kept at either end: a tab, "A", a tab, a line
    // feed, "B" and a space come out as "A B".
    std::string line;
    for (const char character : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and the
        // bytes of UTF-8 letters would count as blanks.
        const bool isBlank = static_cast<unsigned char>(character) <= ' ' || character == '\x7f';
        if (!isBlank)
            line += character;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (line.ends_with(' '))
        line.pop_back();
    return line;
}

void printRow(const std::string& name, const auto& value)
{
    constexpr int nameWidth = 24;
    std::cout << "  " << std::left << std::setw(nameWidth) << name << value << '\n';
}

// Walks the instance tree depth first, indenting by two more spaces at each level. `shown_` has
// one flag for each definition, at the same index as in the model, and is kept for the whole walk,
// so a repeat is recognised at whatever depth it comes. The model is held by reference and must
// outlive the printer.
class TreePrinter {
public:
    explicit TreePrinter(const Model& model) : model_(model), shown_(model.definitions.size()) {}

    /// The components of an assembly are shown under its first instance only.
    void print(const std::vector<Instance>& instances, const std::string& indent)
    {
        forEachRun(instances, [&](const Instance& instance, std::ptrdiff_t count) {
            // The index is not checked, so each instance must name an existing definition.
            const Definition& definition = model_.definitions[instance.definition];
            std::cout << indent << (count > 1 ? std::to_string(count) + " x " : "")
                      << describe(instance, definition);
            if (definition.isAssembly && shown_[instance.definition]) {
                std::cout << ", as above\n";
            } else {
                std::cout << '\n';
                // Set before going down, so that an assembly met again inside itself would end in
                // "as above" and not in endless recursion.
                shown_[instance.definition] = true;
                print(definition.components, indent + "  ");
            }
        });
    }

private:
    // A part named Bolt, placed as B1 and holding one body, reads: part "Bolt" as "B1", 1 body. A
    // name that `printable` leaves empty is omitted with its quotes.
    static std::string describe(const Instance& instance, const Definition& definition)
    {
        std::string text = definition.isAssembly ? "assembly" : "part";
        if (const std::string name = printable(definition.name); !name.empty())
            text += " \"" + name + '"';
        if (const std::string name = printable(instance.name); !name.empty())
            text += " as \"" + name + '"';
        if (const std::size_t bodies = definition.bodies.size(); !definition.isAssembly)
            text += ", " + std::to_string(bodies) + (bodies == 1 ? " body" : " bodies");
        return text;
    }

    const Model& model_;
    std::vector<bool> shown_;
};

void printText(const Findings& findings)
{
    const Model& model = findings.reading.model;
    std::cout << "Header\n";
    for (const auto& [key, value] : findings.reading.header.GetEntries()) {
        const Json json = toJson(value);
        // A string goes through `printable` and not `dump`, which would add quotes and escapes. An
        // entry with no text left gets no row.
        if (const std::string text = json.is_string() ? printable(json) : json.dump(); !text.empty())
            printRow(key, text);
    }

    const Gk_Unit unit = unitOf(model);
    std::cout << "\nUnit\n  " << unit.name() << " (" << unit.factor() << " mm)\n\nCounts\n";
    for (const auto& [name, count] : namedCounts(findings))
        printRow(name, count);

    if (!model.roots.empty()) {
        std::cout << "\nAssembly\n";
        TreePrinter(model).print(model.roots, "  ");
    }
    if (!findings.annotations.empty())
        std::cout << "\nAnnotations\n";
    for (const Annotation& annotation : findings.annotations) {
        std::string line = annotation.kind;
        for (const std::string& text : annotation.texts)
            line += " \"" + printable(text) + '"';
        printRow("DE " + std::to_string(annotation.directoryEntry), line);
    }
    if (!findings.unsupported.empty())
        std::cout << "\nUnsupported entities, passed over\n";
    for (const auto& [type, count] : findings.unsupported)
        printRow("type " + std::to_string(type), count);
}

Verb::Action declareInspect(CLI::App& arguments)
{
    struct Request {
        std::string path;
        bool asJson = false;
        Options options;
    };
    // Parsing fills the request through references after this function has returned, and the
    // action reads it later still, so the action shares its ownership.
    const auto request = std::make_shared<Request>();
    arguments.add_option("FILE", request->path, "The IGES file")->required();
    arguments.add_flag("--json", request->asJson, "Print one JSON object");
    arguments.footer("A part's content is counted once for every placement; \"points\" are free points.\n" +
                     arguments.get_footer());
    declareReadOptions(arguments, request->options);

    return [request](Session& session) {
        // Must exist before the read, and is asked for its annotations only once that is over.
        const AnnotationCollector collector;
        Findings findings;
        findings.reading = readInput(session, request->path, request->options);
        findings.annotations = collector.annotations();
        findings.unsupported = session.unsupported();
        findings.losses = session.losses();
        if (request->asJson)
            printJson(findings);
        else
            printText(findings);
    };
}

// Constructing the verb enters it in `Verb::all`, from which `run` builds the subcommands.
const Verb inspect("inspect", "Read a file, and print its header, counts, assembly tree and annotation",
                   declareInspect);

} // namespace
} // namespace host
