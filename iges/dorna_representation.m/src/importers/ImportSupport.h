#pragma once

#include "toolkit/base/ProgressEvents.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "toolkit/document/VEXARepType.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace iges {

/// The groups or assemblies of a source that a walk is inside of.
class Nesting {
public:
    /// Enters an item until the scope ends.
    class Level {
    public:
        Level(Nesting& nesting, const VEXAIdentifier& item)
            : path_(nesting.path_),
              cut_(path_.size() >= kDeepest || std::ranges::find(path_, item) != path_.end())
        {
            path_.push_back(item);
        }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        ~Level() { path_.pop_back(); }

        /// The item lies inside itself, or too deep to be followed.
        [[nodiscard]] bool isCut() const { return cut_; }

    private:
        VEXAIdentifiers& path_;
        bool cut_;
    };

private:
    static constexpr std::size_t kDeepest = 256;
    VEXAIdentifiers path_;
};

/// What a query for twelve values and a scale gives; nothing when it fails, or a number is not finite.
[[nodiscard]] std::optional<VEXAAssemblyComponentTransform> placementOf(auto& source, auto query,
                                                                        const VEXAIdentifier& item)
{
    std::array<double, VEXAAssemblyComponentTransform::ValueCount> values{};
    double scale = 1;
    const auto isFinite = [](double value) { return std::isfinite(value); };
    if (!item.IsValid() || (source.*query)(item, values, scale).IsFailure() || !isFinite(scale) ||
        !std::ranges::all_of(values, isFinite))
        return std::nullopt;
    return VEXAAssemblyComponentTransform(values.data(), scale);
}

/// The events of one stage of an import. A stage that an exception ends stays unfinished.
class Stage {
public:
    enum Kind { HoldsStages, Leaf };

    Stage(const char* name, int itemCount, double weight, Kind kind,
          const VEXARepType& type = VEXARepType::BRep)
        : event_(name, itemCount, weight, kind == Leaf), type_(type)
    {
        VEXCEventBus::Fire(event_);
    }

    /// Items count from 1.
    void passed(int item) const
    {
        VEXAStartTranslateEntityEvent::Fire(event_.GetStageName(), type_.GetName(), item);
    }

    void finish()
    {
        event_.SetFinished();
        VEXCEventBus::Fire(event_);
    }

private:
    VEXAConversionStageEvent event_;
    VEXARepType type_;
};

/// The value that one of IGES_OptionDoc's getters gives; zero when the option is not registered.
template <class Answer, class Value>
[[nodiscard]] Value setting(Answer (*get)(Value&))
{
    Value value{};
    get(value);
    return value;
}

} // namespace iges
