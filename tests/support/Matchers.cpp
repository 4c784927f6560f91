/*
 * Prints points as bracketed coordinates, in overloads that gtest finds for its failure messages.
 */
#include "support/Matchers.h"

void PrintTo(const VEXAPoint2D& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const VEXAPoint3D& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ", " << point.z() << ')';
}
