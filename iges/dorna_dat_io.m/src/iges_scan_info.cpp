#include "file/iges_scan_info.h"

#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAStreamFormatter.h"

#include <algorithm>

namespace {

struct NamedType {
    int type;
    const char* name;
    bool supported = true;
};

// Hosts match on the summary's texts, odd as some are.
constexpr NamedType kNamedTypes[] = {
    {100, "Circular Arc"},
    {102, "Composite Curve"},
    {104, "Conic Arc"},
    {106, "Copious Data"},
    {108, "Plane"},
    {110, "Line"},
    {112, "Parametric Spline Curve"},
    {114, "Parametric Spline Surface"},
    {116, "Point"},
    {118, "Ruled Surface"},
    {120, "Surface Of Revolution"},
    {122, "Tabulated Cylinder"},
    {123, "Direction"},
    {124, "Transformation Matrix"},
    {126, "Rational B-Spline Curve"},
    {128, "Rational B-Spline Surface"},
    {130, "Offset Curve"},
    {140, "Offset Surface"},
    {141, "Boundary"},
    {142, "Curve On Parametric Surface"},
    {143, "Bounded Surface"},
    {144, "Trimmed Surface"},
    {186, "Manifold Solid B-Rep Object"},
    {190, "Plane Surface"},
    {192, "Right Circular Cylinder"},
    {194, "Right Circular Cone"},
    {196, "Sphere"},
    {198, "Torus"},
    {202, "Angular Dimension"},
    {204, "Curve Dimension"},
    {206, "Diameter Dimension"},
    {212, "General Note"},
    {214, "Leader (Arrow) Entity"},
    {216, "Linear Dimension"},
    {218, "Ordinate Dimension"},
    {220, "Point  Dimension"},
    {222, "Radius Dimension"},
    {228, "General Symbol", false},
    {308, "Subfigure Definition"},
    {314, "Color Definition"},
    {402, "Associativity Instance"},
    {404, "Drawing Entity", false},
    {406, "Property Entity", false},
    {408, "Singular Subfigure Instance"},
    {410, "View Entity", false},
    {412, "Rectangular Subfigure Instance"},
    {414, "Rectangular Subfigure Instance"},
    {502, "Vertex List"},
    {504, "Edge List"},
    {508, "Loop"},
    {510, "Face"},
    {514, "Shell"},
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
        if (!row->supported())
            ++iges_options::ir_unsupported_entcount;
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
    if (named != std::end(kNamedTypes)) {
        name_ = named->name;
        supported_ = named->supported;
    }
}

void free_scan_list(iges_scan_infoHandle& head)
{
    while (head)
        head = head->next_info();
}

void iges_print_entity_table(iges_scan_infoHandle list)
{
    if (!list)
        return;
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
    printRows(list_, print);
    print(std::string(80, '-'));
}
