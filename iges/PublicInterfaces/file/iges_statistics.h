/*
 * Keeps a small table of plain int counters, one row for each stage, and generates the methods
 * that read and raise them from a macro that is undefined again at the end. The stage passed to a
 * generated method is checked before it is used as an index, so a wrong one is harmless. The bulk
 * getters name their row themselves and hand it to the caller through a single copy routine.
 */
#pragma once

#include "file/Export.h"

#include <array>
#include <cstddef>

/// Declares the getter and the incrementer of one quantity.
#define VEXAIGES_COUNTER(quantity, getter, incrementer)                                                      \
    int getter(int stage) const                                                                              \
    {                                                                                                        \
        return isStage(stage) ? counts(stage).quantity : 0;                                                  \
    }                                                                                                        \
    void incrementer(int stage)                                                                              \
    {                                                                                                        \
        if (isStage(stage))                                                                                  \
            ++stages_[static_cast<std::size_t>(stage)].quantity;                                             \
    }

/// Counters for a host's own bookkeeping: nine quantities at three stages. The library keeps none.
class VEXAIGES_API iges_statistics {
public:
    // The values are used directly as indices into `stages_`, so they must stay contiguous from 0.
    enum Stage : int { BeforeRead = 0, AfterRead = 1, AfterConversion = 2 };

    // With stage 3, for example, the getter gives 0 and the incrementer changes nothing.
    VEXAIGES_COUNTER(total, getTotalEntCount, incrementTotalEntCount)
    VEXAIGES_COUNTER(nonGeometric, getNonGeomEntCount, incrementNonGeomCount)
    VEXAIGES_COUNTER(hidden, getHiddenEntCount, incrementHiddenEntCount)
    VEXAIGES_COUNTER(masked, getMaskedEntCount, incrementMaskedEntCount)
    VEXAIGES_COUNTER(freePoints, getFreePointCount, incrementFreePointCount)
    VEXAIGES_COUNTER(freeCurves, getFreeCurveCount, incrementFreeCurveCount)
    VEXAIGES_COUNTER(freeSurfaces, getFreeSurfCount, incrementFreeSurfCount)
    VEXAIGES_COUNTER(solids, getMSBOsCount, incrementMSBOsCount)
    VEXAIGES_COUNTER(trimmedSurfaces, getTrimSurfCount, incrementTrimSurfCount)

    void setTotalEntCount(int count) { stages_[BeforeRead].total = count; }
    // Overwrites what was counted so far; later increments for this stage continue from the new
    // value.
    void setConvEntCount(int count) { stages_[AfterConversion].total = count; }

    /// Each fills nine ints: total, trimmed surfaces, manifold solids, free surfaces, free curves,
    /// free points, hidden, masked, non-geometric.
    void getStatisticsBeforeRead(auto&... nine) const { counts(BeforeRead).copyTo(nine...); }
    void getStatisticsAfterRead(auto&... nine) const { counts(AfterRead).copyTo(nine...); }
    void getStatisticsAfterConversion(auto&... nine) const { counts(AfterConversion).copyTo(nine...); }

private:
    struct Counts {
        int total, trimmedSurfaces, solids, freeSurfaces, freeCurves, freePoints, hidden, masked,
            nonGeometric;

        void copyTo(auto&... nine) const
        {
            // Since the callers take any number of arguments, a wrong number is caught here, when
            // the call is compiled.
            static_assert(sizeof...(nine) == 9);
            // This order, not that of the caller's variable names, decides which argument receives
            // which quantity: the seventh gets `hidden`.
            const std::array values{total,      trimmedSurfaces, solids, freeSurfaces, freeCurves,
                                    freePoints, hidden,          masked, nonGeometric};
            // The comma fold assigns from left to right, so `next` runs from 0 to 8 in step with
            // the arguments.
            std::size_t next = 0;
            ((nine = values[next++]), ...);
        }
    };

    static bool isStage(int stage) { return stage >= BeforeRead && stage <= AfterConversion; }
    // Does not check the stage; callers test `isStage` first or pass an enumerator.
    const Counts& counts(int stage) const { return stages_[static_cast<std::size_t>(stage)]; }

    // The braces set every counter to zero, as `Counts` has no initialisers of its own.
    std::array<Counts, 3> stages_{};
};

#undef VEXAIGES_COUNTER
