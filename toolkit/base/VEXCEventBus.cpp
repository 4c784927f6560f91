#include "toolkit/base/VEXCEventBus.h"

VEXCEvent::~VEXCEvent() = default;

VEXCEventBus& VEXCEventBus::GetEventBus()
{
    static VEXCEventBus bus;
    return bus;
}

void VEXCEventBus::Fire(const VEXCEvent& event)
{
    const auto listeners = GetEventBus().currentListeners();
    for (const auto& entry : *listeners) {
        if (const Subscription listener = entry.lock())
            (*listener)(event);
    }
}

VEXCEventBus::Subscription VEXCEventBus::Subscribe(Listener listener)
{
    auto subscription = std::make_shared<const Listener>(std::move(listener));
    const std::lock_guard guard(mutex_);
    auto listeners = std::make_shared<Listeners>(*listeners_);
    std::erase_if(*listeners, [](const auto& entry) { return entry.expired(); });
    listeners->push_back(subscription);
    listeners_ = std::move(listeners);
    return subscription;
}

std::shared_ptr<const VEXCEventBus::Listeners> VEXCEventBus::currentListeners()
{
    const std::lock_guard guard(mutex_);
    return listeners_;
}
