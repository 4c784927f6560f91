/*
 * Builds the rows that count an IGES file's entities by type and prints them as a table, either
 * through the message manager or into the description of a read event. The constructor looks the
 * type number up in a constant table for its name and support. The rows form a list linked by
 * next_info(); heading() and printRows() lay out the columns for both outputs, and each caller
 * passes in how a finished line is printed.
 */
#include "file/iges_scan_info.h"

#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAStreamFormatter.h"

#include <algorithm>

namespace {

struct NamedType {
    const char* name;
    int type;
    bool supported = true;
};

// Hosts match on the summary's texts, odd as some are.
constexpr NamedType kNamedTypes[] = {
    {"Circular Arc", 100},
    {"Composite Curve", 102},
    {"Conic Arc", 104},
    {"Copious Data", 106},
    {"Plane", 108},
    {"Line", 110},
    {"Parametric Spline Curve", 112},
    {"Parametric Spline Surface", 114},
    {"Point", 116},
    {"Ruled Surface", 118},
    {"Surface Of Revolution", 120},
    {"Tabulated Cylinder", 122},
    {"Direction", 123},
    {"Transformation Matrix", 124},
    {"Rational B-Spline Curve", 126},
    {"Rational B-Spline Surface", 128},
    {"Offset Curve", 130},
    {"Offset Surface", 140},
    {"Boundary", 141},
    {"Curve On Parametric Surface", 142},
    {"Bounded Surface", 143},
    {"Trimmed Surface", 144},
    {"Manifold Solid B-Rep Object", 186},
    {"Plane Surface", 190},
    {"Right Circular Cylinder", 192},
    {"Right Circular Cone", 194},
    {"Sphere", 196},
    {"Torus", 198},
    {"Angular Dimension", 202},
    {"Curve Dimension", 204},
    {"Diameter Dimension", 206},
    {"General Note", 212},
    {"Leader (Arrow) Entity", 214},
    {"Linear Dimension", 216},
    {"Ordinate Dimension", 218},
    {"Point  Dimension", 220},
    {"Radius Dimension", 222},
    {"General Symbol", 228, false},
    {"Subfigure Definition", 308},
    {"Color Definition", 314},
    {"Associativity Instance", 402},
    {"Drawing Entity", 404, false},
    {"Property Entity", 406, false},
    {"Singular Subfigure Instance", 408},
    {"View Entity", 410, false},
    {"Rectangular Subfigure Instance", 412},
    {"Rectangular Subfigure Instance", 414},
    {"Vertex List", 502},
    {"Edge List", 504},
    {"Loop", 508},
    {"Face", 510},
    {"Shell", 514},
};

/// The two tables differ only in how their first columns are headed.
std::string heading(const char* firstColumns)
{
    return vexa::printed("\n%s        Count    Support    Roots    Hidden    %s", firstColumns,
                         iges_options::ir_mask_inclusive ? "Mask-In" : "Mask-Ex") +
           '\n';
}

template <class Print>
void printRows(iges_scan_infoHandle row, Print print)
{
    for (; row; row = row->next_info()) {
        // Counts rows, not entities: an unsupported type that occurs 12 times adds 1. Nothing here
        // sets the count back, so each printing of a list adds to it again.
        if (!row->supported())
            ++iges_options::ir_unsupported_entcount;
        // "%-s" has no width, so both support texts are 13 characters long to keep the columns
        // after them in line.
        print(vexa::printed("%-5d%-30s%-5d%-s%5d%10d%8d", row->iges_id(), row->name(), row->count(),
                            row->supported() ? "    Supported" : "Not Supported", row->roots(), row->hidden(),
                            row->masked()));
    }
}

} // namespace

iges_scan_info::iges_scan_info(int type, int count, int hidden, int roots, int masked)
    : type_(type), name_("Unknown IGES Entity"), count_(count), hidden_(hidden), roots_(roots),
      masked_(masked)
{
    const auto* named = std::find_if(std::begin(kNamedTypes), std::end(kNamedTypes),
                                     [type](const NamedType& row) { return row.type == type; });
    // A type missing from the table keeps the unknown name and the initial value of supported_.
    if (named != std::end(kNamedTypes)) {
        name_ = named->name;
        supported_ = named->supported;
    }
}

void free_scan_list(iges_scan_infoHandle& head)
{
    // Moves the head along until it is null, so the rows are let go from the front one by one
    // instead of in nested destructor calls as deep as the list is long.
    while (head)
        head = head->next_info();
}

void iges_print_entity_table(iges_scan_infoHandle list)
{
    if (!list)
        return;
    // The line is passed as an argument, not as the format, and as c_str() because PrintMesg is
    // variadic.
    const auto print = [](const std::string& line) {
        verev_MesgMgr::PrintMesg(iges::Message::TableLine, line.c_str());
    };
    verev_MesgMgr::PrintMesg(iges::Message::EntitySummary);
    print(heading("Entity No.    Entity Type"));
    printRows(std::move(list), print);
}

void IGES_ReadEndEvent::GetFormattedDescription(VEXAOutputStream& out) const
{
    if (!list_)
        return;
    VEXAStreamFormatter formatter(&out);
    const auto print = [&formatter](const std::string& line) {
        formatter << line << VEXAStreamFormatter::endl;
    };
    print("----------------------------Source File Scan Summary----------------------------");
    print(heading("Entity     No.Entity Type"));
    // printRows() takes its own handle to walk with, so list_ still points at the first row and
    // the event can be described again.
    printRows(list_, print);
    print(std::string(80, '-'));
}
