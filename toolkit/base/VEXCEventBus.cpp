#include "toolkit/base/VEXCEventBus.h"

#include <cstddef>
#include <typeinfo>

VEXCEvent::~VEXCEvent() = default;

/// One thread's copy of the listeners, sorted by the class of the events it has fired, so that
/// firing asks no listener whether it wants an event of a class it has already answered for, and
/// takes no lock while no listener subscribes.
class VEXCEventBus::Routes {
public:
    using Wanting = std::shared_ptr<const std::vector<std::weak_ptr<const Listener>>>;

    void deliver(VEXCEventBus& bus, const VEXCEvent& event)
    {
        const Wanting* wanting = this->wanting(bus, event);
        if (!wanting || !*wanting)
            return;
        // Held, as a listener that subscribes and fires sorts this thread's listeners afresh.
        const Wanting held = *wanting;
        for (const auto& entry : *held) {
            if (const Subscription listener = entry.lock())
                (*listener)(event);
        }
    }

private:
    /// The listeners that want the event, in the order they subscribed; null, or a null list, when
    /// none does.
    [[nodiscard]] const Wanting* wanting(VEXCEventBus& bus, const VEXCEvent& event)
    {
        if (generation_ != bus.generation_.load(std::memory_order_acquire))
            refresh(bus);
        if (listeners_->empty())
            return nullptr;
        // A cast from the event answers alike for every object of one class fired through the
        // same base object, which its offset in the whole object tells apart (a class may hold
        // the event's base more than once).
        const std::type_info* type = &typeid(event);
        const std::ptrdiff_t offset = static_cast<const char*>(dynamic_cast<const void*>(&event)) -
                                      static_cast<const char*>(static_cast<const void*>(&event));
        for (const Route& route : routes_)
            if (route.type == type && route.offset == offset)
                return &route.wanting;
        routes_.push_back({type, offset, sort(event)});
        return &routes_.back().wanting;
    }

    struct Route {
        const std::type_info* type;
        std::ptrdiff_t offset;
        Wanting wanting;
    };

    void refresh(VEXCEventBus& bus)
    {
        const std::lock_guard guard(bus.mutex_);
        listeners_ = bus.listeners_;
        generation_ = bus.generation_.load(std::memory_order_relaxed);
        routes_.clear();
    }

    [[nodiscard]] Wanting sort(const VEXCEvent& event) const
    {
        std::vector<std::weak_ptr<const Listener>> wanting;
        for (const Entry& entry : *listeners_)
            if (!entry.listener.expired() && (!entry.filter || entry.filter(event)))
                wanting.push_back(entry.listener);
        return wanting.empty() ? nullptr : std::make_shared<const decltype(wanting)>(std::move(wanting));
    }

    std::uint64_t generation_ = 0;
    std::shared_ptr<const Listeners> listeners_ = std::make_shared<Listeners>();
    std::vector<Route> routes_;
};

VEXCEventBus& VEXCEventBus::GetEventBus()
{
    static VEXCEventBus bus;
    return bus;
}

namespace {

/// A thread's routes, made when it first fires and owned by its RoutesOwner. Plain data, so that
/// reaching them costs one look-up of thread-local storage and no check that they are constructed.
struct ThreadRoutes {
    VEXCEventBus::Routes* routes = nullptr;
    bool areGone = false; ///< Once the thread, exiting, has destroyed them.
};
constinit thread_local ThreadRoutes threadRoutes;

/// Destroys a thread's routes as it exits.
struct RoutesOwner {
    RoutesOwner() = default;
    RoutesOwner(const RoutesOwner&) = delete;
    RoutesOwner& operator=(const RoutesOwner&) = delete;
    ~RoutesOwner()
    {
        delete threadRoutes.routes;
        threadRoutes = {nullptr, true};
    }
};

} // namespace

void VEXCEventBus::Fire(const VEXCEvent& event)
{
    ThreadRoutes& mine = threadRoutes;
    Routes* routes = mine.routes;
    if (!routes) {
        if (mine.areGone) {
            // Its last events are sorted afresh.
            Routes fresh;
            fresh.deliver(GetEventBus(), event);
            return;
        }
        thread_local const RoutesOwner owner;
        routes = mine.routes = new Routes;
    }
    // The owner frees the routes only as the thread exits, never while it fires; the analyser takes
    // its destructor for one that may run at the end of this call.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDelete)
    routes->deliver(GetEventBus(), event);
}

VEXCEventBus::Subscription VEXCEventBus::subscribe(Listener listener, Filter filter)
{
    auto subscription = std::make_shared<const Listener>(std::move(listener));
    const std::lock_guard guard(mutex_);
    auto listeners = std::make_shared<Listeners>(*listeners_);
    std::erase_if(*listeners, [](const Entry& entry) { return entry.listener.expired(); });
    listeners->push_back({subscription, filter});
    listeners_ = std::move(listeners);
    generation_.fetch_add(1, std::memory_order_release);
    return subscription;
}
