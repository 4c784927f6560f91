#pragma once

#include "toolkit/base/Export.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class VEXAOutputStream;

/// Something that a translator tells the host about. Listeners tell events apart by their class.
class VEXA_TOOLKIT_API VEXCEvent {
public:
    virtual ~VEXCEvent();
    /// Writes the event's text for a log, as whole lines. Most events have none.
    virtual void GetFormattedDescription(VEXAOutputStream& /*out*/) const {}
};

/// Carries events from the translators to the host's listeners.
///
/// A listener is called at once, on the thread that fires, with the event itself, which it must
/// not keep. Any thread may fire, and a listener may fire, subscribe and unsubscribe.
class VEXA_TOOLKIT_API VEXCEventBus {
public:
    using Listener = std::function<void(const VEXCEvent&)>;
    /// The listener is called for as long as its subscription is held.
    using Subscription = std::shared_ptr<const Listener>;

    static VEXCEventBus& GetEventBus();
    /// Fires on the process's one bus.
    static void Fire(const VEXCEvent& event);

    [[nodiscard]] Subscription Subscribe(Listener listener);

    /// Listens to the events of one class and of the classes derived from it.
    template <class Event, class Function>
    [[nodiscard]] Subscription SubscribeTo(Function listener)
    {
        return Subscribe([listener = std::move(listener)](const VEXCEvent& event) {
            if (const auto* wanted = dynamic_cast<const Event*>(&event))
                listener(*wanted);
        });
    }

private:
    using Listeners = std::vector<std::weak_ptr<const Listener>>;

    VEXCEventBus() = default;
    std::shared_ptr<const Listeners> currentListeners();

    std::mutex mutex_;
    /// Replaced, never changed, so that listeners are called without the lock.
    std::shared_ptr<const Listeners> listeners_ = std::make_shared<Listeners>();
};
