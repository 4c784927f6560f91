#pragma once

/// Which of a boundary's two kinds of curve to trim a face by.
enum class VEXACurvePreference { ParameterSpace = 0, ModelSpace = 1, Undecided = 2 };
