/*
 * Reads, builds and writes a colour held as three components in percent and an optional name. The
 * reading constructor gives up when the record does not open or a number is lost, and only after
 * both checks marks the entry as read and the colour valid. A colour built from components is
 * valid at once and takes its name from a fixed table.
 */
#include "entities/iges_color_314.h"

#include "PrivateInterfaces/ParameterWriter.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

#include <algorithm>

namespace {

struct NamedColor {
    const char* name;
    std::array<double, 3> rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"Black", {0, 0, 0}},       {"White", {100, 100, 100}}, {"Red", {100, 0, 0}},
    {"Green", {0, 100, 0}},     {"Blue", {0, 0, 100}},      {"Yellow", {100, 100, 0}},
    {"Magenta", {100, 0, 100}}, {"Cyan", {0, 100, 100}},    {"Grey", {50, 50, 50}},
    {"Olive", {50, 50, 0}},     {"Maroon", {50, 0, 0}},     {"Navy", {0, 0, 50}},
    {"Purple", {50, 0, 50}},    {"Teal", {0, 50, 50}},      {"BottleGreen", {0, 50, 0}},
    {"Orange", {100, 65, 0}},   {"Gold", {100, 85, 0}},
};

} // namespace

const char* getColorNameFromRGB(const double (&rgb)[3])
{
    for (const NamedColor& color : kNamedColors) {
        // The match is exact: {100, 65, 0} gives Orange, while {100, 64.9, 0} falls through to
        // MixedColor.
        if (color.rgb == std::to_array(rgb))
            return color.name;
    }
    return "MixedColor";
}

iges_color_314::iges_color_314(int de, iges_scan& scan) : iges_base_entity(de, scan)
{
    // A colour has neither matrix nor colour definition, so such pointers must not be written back.
    xform_pointer_ = color_pointer_ = 0;
    if (pd_line_count_ < 1)
        return;
    int opened = 0;
    const iges_pd_record record(scan, pd_pointer_, pd_line_count_, de, &opened);
    if (!opened)
        return;
    rgb_ = {record.getReal(1), record.getReal(2), record.getReal(3)};
    if (!took_every_number(record, scan))
        return;
    name_ = record.getString(4);
    scan.markRead(de);
    setValidity(true);
}

iges_color_314::iges_color_314(const double (&rgb)[3])
    : rgb_(std::to_array(rgb)), name_(getColorNameFromRGB(rgb))
{
    setValidity(true);
}

int iges_color_314::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_record_once(directory, parameters, [this](iges::ParameterWriter& out) {
        // The name is optional, so a missing one is written as an empty string.
        out << std::span<const double>(rgb_) << name_.value_or("");
    });
}

// An index outside 0 to 2 gives -1, which no proper component can be.
double iges_color_314::get_color_component(int index) const
{
    return index >= 0 && index < std::ssize(rgb_) ? rgb_[static_cast<std::size_t>(index)] : -1.0;
}
