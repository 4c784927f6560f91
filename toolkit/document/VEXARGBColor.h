#pragma once

/// Components run from 0 to 1.
struct VEXARGBColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};
