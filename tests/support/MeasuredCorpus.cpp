#include "support/MeasuredCorpus.h"

#include "support/Corpus.h"

#include <gtest/gtest.h>

namespace {

/// Where this library is meant to differ from the other reader, with the value worked out by hand, if any.
const struct {
    const char* file;
    const char* column;
    std::optional<double> value;
} kKnownDifferences[] = {
    // The ends miss the hyperbola by 0.09 mm. Here the arc runs through the ends as given, so that it
    // meets its neighbours; the other reader moves them onto the equation.
    {"standard/104-002.igs", "wire_length", std::nullopt},
    {"standard/104-002.igs", "centre_x", std::nullopt},
    // A half circle of 0.5 inch, offset inwards by 0.25 inch. The other reader offsets by 0.25 mm.
    {"standard/130-000.igs", "wire_length", Gk_Def::VEXAPI * 6.35},
    {"standard/130-000.igs", "centre_y", 8.75 * 25.4 + 2 * 6.35 / Gk_Def::VEXAPI},
};

std::optional<double> expectation(const std::string& file, const std::string& column)
{
    for (const auto& difference : kKnownDifferences)
        if (file == difference.file && column == difference.column)
            return difference.value;
    return expectedValue(file, column);
}

} // namespace

void expectAgreement(const std::string& file, const Measures& measures, bool solidsKept)
{
    const auto expect = [&](const char* column, double actual, double relative, double absolute = 0) {
        if (const std::optional<double> expected = expectation(file, column)) {
            EXPECT_NEAR(actual, *expected, relative * std::abs(*expected) + absolute)
                << column << " of " << file;
        }
    };
    if (solidsKept) {
        expect("solids", measures.solids, 0);
        expect("volume", measures.volume, 0.002);
    } else {
        EXPECT_EQ(measures.solids, 0) << file;
    }
    expect("faces", measures.faces, 0);
    expect("points", measures.points, 0);
    expect("area", measures.area, 0.002);
    if (expectation(file, "area")) {
        EXPECT_EQ(measures.unsettledFaces, 0) << "faces whose area did not settle in " << file;
    }
    expect("wire_length", measures.wireLength, 0.002);
    const double distance = std::max(0.001 * expectation(file, "size").value_or(0), 1e-6);
    expect("centre_x", measures.centre.x(), 0, distance);
    expect("centre_y", measures.centre.y(), 0, distance);
    expect("centre_z", measures.centre.z(), 0, distance);
}
