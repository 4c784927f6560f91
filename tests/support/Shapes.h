#pragma once

#include "support/IgesFile.h"
#include "toolkit/base/VEXAPoint.h"

// Small shapes that start at a known point. Each adds its records and gives the DE of the topmost.

/// A line that runs 1 along z.
int addLineFrom(IgesFile& file, double x, double y, double z, Entry entry = {});
/// A unit square, as a 128 whose first corner is the point.
int addSquareFrom(IgesFile& file, double x, double y, double z, Entry entry = {});
/// A 144 that covers such a square.
int addFaceFrom(IgesFile& file, double x, double y, double z, Entry entry = {});
/// A 186 with four planar faces, whose other corners lie 1 along each axis. Its volume is 1/6.
int addTetrahedronFrom(IgesFile& file, const VEXAPoint3D& corner, Entry entry = {}, Entry faceEntry = {});

/// The records of a definition 308, an instance 408 and a group 402.
std::string definitionOf(const std::vector<int>& members, std::string_view name = "PART");
std::string instanceOf(int definition, double x = 0, double y = 0, double z = 0, double scale = 1);
std::string groupOf(const std::vector<int>& members);

int addSubfigure(IgesFile& file, const std::vector<int>& members, Entry entry = {},
                 std::string_view name = "PART");
int addInstance(IgesFile& file, int subfigure, const VEXAPoint3D& at = {}, double scale = 1,
                Entry entry = {});
int addGroup(IgesFile& file, const std::vector<int>& members, Entry entry = {});
