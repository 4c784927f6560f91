#pragma once

#include "toolkit/base/Export.h"

#include <atomic>
#include <cstdint>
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
/// not keep. Any thread may fire, and a listener may fire, subscribe and unsubscribe. Listeners are
/// called in the order they subscribed; one that subscribes while an event is being fired hears
/// the next event, one whose subscription is dropped meanwhile is not called again. An exception
/// from a listener leaves `Fire` at once.
class VEXA_TOOLKIT_API VEXCEventBus {
public:
    using Listener = std::function<void(const VEXCEvent&)>;
    /// The listener is called for as long as its subscription is held.
    using Subscription = std::shared_ptr<const Listener>;

    static VEXCEventBus& GetEventBus();
    /// Fires on the process's one bus.
    static void Fire(const VEXCEvent& event);

    [[nodiscard]] Subscription Subscribe(Listener listener)
    {
        return subscribe(std::move(listener), nullptr);
    }

    /// Listens to the events of one class and of the classes derived from it.
    template <class Event, class Function>
    [[nodiscard]] Subscription SubscribeTo(Function listener)
    {
        return subscribe(
            [listener = std::move(listener)](const VEXCEvent& event) {
                if (const auto* wanted = dynamic_cast<const Event*>(&event))
                    listener(*wanted);
            },
            [](const VEXCEvent& event) { return dynamic_cast<const Event*>(&event) != nullptr; });
    }

    /// A thread's listeners sorted by event class; known only to the bus's own source.
    class Routes;

private:
    /// Whether a listener wants an event. Its answer may depend only on the event's class (and on
    /// which of its base objects is fired), so that it is asked once for each class.
    using Filter = bool (*)(const VEXCEvent&);
    struct Entry {
        std::weak_ptr<const Listener> listener;
        Filter filter; ///< Null for a listener that hears every event.
    };
    using Listeners = std::vector<Entry>;

    VEXCEventBus() = default;
    [[nodiscard]] Subscription subscribe(Listener listener, Filter filter);

    std::mutex mutex_;
    /// Replaced, never changed, so that listeners are called without the lock.
    std::shared_ptr<const Listeners> listeners_ = std::make_shared<Listeners>();
    /// Counts the replacements of `listeners_`, so that a firing thread sees without the lock
    /// whether the listeners it sorted by event class are still current.
    std::atomic<std::uint64_t> generation_ = 0;
};
