// How the scanner keeps the work that a file asks for in proportion to its length.

#include "entities/iges_entity.h"
#include "file/Diagnostics.h"
#include "file/iges_scan.h"

#include <algorithm>
#include <utility>

using namespace iges;

namespace {

/// How deeply entities may nest, over all files in a chain of external references. It keeps the
/// stack small enough for a host's worker thread.
constexpr int kDeepestNesting = 256;
constexpr const char* kNestedTooDeeply = "Entity is nested too deeply.";
int nestingDepth = 0;

/// Real files name one of these thousands of times, however large it is. Of a list each user takes
/// one item, and the instances of a definition have limits of their own.
bool isMadeToBeShared(int type)
{
    using enum EntityType::Number;
    return type == VertexList || type == EdgeList || type == SubfigureDefinition;
}

/// Hundreds of faces may be cut from one large net, and thousands in a large model. At worst each copies
/// it, which is far cheaper than building topology, so its lines count for less. Those of a 128 count for
/// less still as the file grows: its faces share it until they are moved or written.
int linesToCount(int type, int lines, int parameterLines)
{
    constexpr int netLinesPerLine = 8;
    constexpr int mostNetLinesPerLine = 64;
    constexpr int fileLinesPerStep = 10'000;
    if (type == EntityType::BSplineSurface)
        return 1 +
               lines / std::clamp(parameterLines / fileLinesPerStep, netLinesPerLine, mostNetLinesPerLine);
    return type == EntityType::ParametricSplineSurface ? 1 + lines / netLinesPerLine : lines;
}

/// Enough for each curve to serve several faces, and for hundreds of solids made from one shell.
std::int64_t repeatAllowance(std::int64_t parameterLines)
{
    constexpr std::int64_t timesOverInAnyFile = 8;
    constexpr std::int64_t timesOverInASmallFile = 500;
    constexpr std::int64_t mostForASmallFile = 1'000'000;
    return timesOverInAnyFile * parameterLines +
           std::min(timesOverInASmallFile * parameterLines, mostForASmallFile);
}

} // namespace

bool iges_scan::admitParameterLine()
{
    if (hasEntry(currentDE_))
        ++entry(currentDE_).unfoldedLines;

    const std::int64_t limit = parameterLineLimit();
    if (++parameterLinesRead_ == limit)
        reportDiagnostic("The same parameter data are asked for too often; no more are read.");
    return parameterLinesRead_ < limit;
}

bool iges_scan::admitParameterLinesInTurn(int count)
{
    for (int line = 0; line < count; ++line)
        if (!admitParameterLine())
            return false;
    return true;
}

bool iges_scan::admitUse(int de)
{
    if (!hasEntry(currentDE_) || !hasEntry(de))
        return true;
    Entry& user = entry(currentDE_);
    Entry& used = entry(de);
    const int usedType = entryType(de);
    if (isMadeToBeShared(usedType)) {
        ++user.unfoldedLines;
        return true;
    }
    const int cost = linesToCount(usedType, used.unfoldedLines, section_line_count(Parameter));
    if (const char* objection = objectionToUse(entryType(currentDE_), user, used, cost)) {
        if (!user.hasRefusedUse) {
            user.hasRefusedUse = true;
            reportLostGeometry(currentDE_, objection);
        }
        return false;
    }
    if (used.isUsed)
        repeatedLines_ += cost;
    used.isUsed = true;
    user.unfoldedLines += cost;
    user.height = std::max(user.height, static_cast<short>(used.height + 1));
    return true;
}

const char* iges_scan::objectionToUse(int userType, const Entry& user, const Entry& used, int cost) const
{
    // The guard does not see a chain that is read from the inside out, one link at a time.
    if (used.height >= kDeepestNesting)
        return kNestedTooDeeply;
    if (!used.isUsed)
        return nullptr;

    const std::int64_t lines = section_line_count(Parameter);
    const bool isOneShape =
        userType != EntityType::SubfigureDefinition && userType != EntityType::Associativity;
    const bool outgrowsTheFile = isOneShape && user.unfoldedLines + cost > lineWidth * lines;
    return outgrowsTheFile || repeatedLines_ + cost > repeatAllowance(lines)
               ? "Entities are repeated too often."
               : nullptr;
}

iges_scan::ReadingGuard::ReadingGuard(iges_scan& scan, int de) : de_(de)
{
    if (!scan.hasEntry(de))
        return;
    if (scan.entry(de).isBeingRead) {
        reportLostGeometry(de, "Entity refers to itself; the cycle is cut.");
    } else if (nestingDepth >= kDeepestNesting) {
        reportLostGeometry(de, kNestedTooDeeply);
    } else {
        scan_ = &scan;
        outerDE_ = std::exchange(scan.currentDE_, de);
        scan.entry(de).isBeingRead = true;
        scan.entry(de).unfoldedLines = 0;
        ++nestingDepth;
    }
}

iges_scan::ReadingGuard::~ReadingGuard()
{
    if (!scan_)
        return;
    scan_->currentDE_ = outerDE_;
    scan_->entry(de_).isBeingRead = false;
    --nestingDepth;
}
