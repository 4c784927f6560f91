#pragma once

#include "toolkit/base/VEXCEventBus.h"

#include <string>
#include <string_view>

/// A stage of a conversion. The same event is fired when the stage begins and, after
/// `SetFinished`, when it ends.
class VEXA_TOOLKIT_API VEXCConversionStageEvent : public VEXCEvent {
public:
    /// `weight` is the stage's share of the stage around it; a leaf holds no further stages.
    VEXCConversionStageEvent(std::string name, int itemCount, double weight, bool isLeaf)
        : name_(std::move(name)), itemCount_(itemCount), weight_(weight), isLeaf_(isLeaf)
    {}

    void SetFinished() { isFinished_ = true; }

    [[nodiscard]] const std::string& GetStageName() const { return name_; }
    [[nodiscard]] int GetItemCount() const { return itemCount_; }
    [[nodiscard]] double GetWeight() const { return weight_; }
    [[nodiscard]] bool IsLeaf() const { return isLeaf_; }
    [[nodiscard]] bool IsFinished() const { return isFinished_; }

private:
    std::string name_;
    int itemCount_;
    double weight_;
    bool isLeaf_;
    bool isFinished_ = false;
};

using VEXAConversionStageEvent = VEXCConversionStageEvent;

/// One item of a stage has been reached.
class VEXA_TOOLKIT_API VEXAStartTranslateEntityEvent final : public VEXCEvent {
public:
    static void Fire(std::string_view stageName, std::string_view representationType, int itemNumber)
    {
        VEXAStartTranslateEntityEvent event;
        event.stageName = stageName;
        event.representationType = representationType;
        event.itemNumber = itemNumber;
        VEXCEventBus::Fire(event);
    }

    std::string_view stageName;
    std::string_view representationType; ///< "BRep" or "Assembly".
    int itemNumber = 0;                  ///< From 1.
};

/// What a load or a save came to.
class VEXA_TOOLKIT_API VEXAConversionSummaryEvent final : public VEXCEvent {
public:
    static void Fire(int itemCount, int failedCount, const void* const* items, bool isRead)
    {
        VEXAConversionSummaryEvent event;
        event.itemCount = itemCount;
        event.failedCount = failedCount;
        event.items = items;
        event.isRead = isRead;
        VEXCEventBus::Fire(event);
    }

    int itemCount = 0;
    int failedCount = -1;               ///< -1 when the translator does not count failures.
    const void* const* items = nullptr; ///< `itemCount` of the translator's own objects, or null.
    bool isRead = false;
};
