#pragma once

#include "support/IgesFile.h"

#include <functional>

/// One small, sound record of a curve, surface or face.
struct Sample {
    const char* name;
    int form;
    /// Adds the entity's children to the file, and gives its own record.
    std::function<std::string(IgesFile&)> build;
};

/// Every geometric type, and every form that has a class of its own.
const std::vector<Sample>& everyGeometry();

inline constexpr const char* kLine = "110,1.,2.,3.,4.,6.,3.;";
inline constexpr const char* kArc = "100,3.,1.,2.,4.,2.,1.,5.;";
inline constexpr const char* kPoint = "116,1.,2.,3.;";
/// Rational and planar, of degree 2 over [0.25, 3].
inline constexpr const char* kSpline =
    "126,3,2,1,0,0,0,0.,0.,0.,1.,3.,3.,3.,1.,2.,0.5,1.,1.,2.,3.,2.,4.,3.,5.,4.,3.,7.,1.,3.,0.25,3.,0.,0.,1.;";
/// 3 x 2 points, with the weights 1 to 6 in the order of the file.
inline constexpr const char* kNet = "128,2,1,2,1,0,0,0,0,0,0.,0.,0.,1.,1.,1.,0.,0.,2.,2.,1.,2.,3.,4.,5.,6.,"
                                    "0.,0.,1.,1.,0.,2.,2.,0.,1.,0.,3.,1.,1.,3.,2.,2.,3.,1.,0.,1.,0.,2.;";
/// One cubic segment over [0, 2]: x = 1 + t + t^2 + t^3, y = 2 t, z = 3; then its terminal values.
inline constexpr const char* kCubic =
    "112,3,2,3,1,0.,2.,1.,1.,1.,1.,0.,2.,0.,0.,3.,0.,0.,0.,15.,17.,7.,1.,4.,2.,0.,0.,3.,0.,0.,0.;";

/// A 114 of 2 x 3 patches over TU = 0, 2, 3 and TV = 0, 1, 1.5, 4. The 48 values of the patch (i, j)
/// count up from 1000 i + 100 j.
std::vector<double> patchGridValues();
