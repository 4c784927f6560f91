#pragma once

#include "toolkit/base/VEXAResult.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"
#include "toolkit/document/VEXAIdentifier.h"

#include <functional>
#include <span>
#include <typeinfo>
#include <utility>

// An item of the model is named by its address, and the identifier's class name tells what stands there.
namespace host {

template <class Item>
[[nodiscard]] VEXAIdentifier identify(const Item& item, const char* type, VEXARepresentation* owner)
{
    return {const_cast<Item*>(&item), type, owner, typeid(Item).name()};
}

/// Null unless `identify` made the identifier from an `Item`.
template <class Item>
[[nodiscard]] const Item* itemOf(const VEXAIdentifier& identifier)
{
    const bool fits = identifier.GetClassName() == typeid(Item).name();
    return fits ? static_cast<const Item*>(identifier.GetNativePointer()) : nullptr;
}

/// Answers a query about an `Item` with one of its members, or with a function of it.
template <class Item, class Answer, class Query>
VEXAResult answer(const VEXAIdentifier& identifier, Answer& out, Query query)
{
    const Item* item = itemOf<Item>(identifier);
    if (!item)
        return VEXAResult::InvalidIdentifier;
    out = std::invoke(query, *item);
    return VEXAResult::Success;
}

template <class Item, class List>
VEXAResult countOf(const VEXAIdentifier& parent, List Item::*children, int& count)
{
    return answer<Item>(parent, count,
                        [=](const Item& item) { return static_cast<int>((item.*children).size()); });
}

template <class List>
[[nodiscard]] bool isIndexOf(const List& list, int index)
{
    return index >= 0 && std::cmp_less(index, list.size());
}

/// Invalid for an index outside the list.
template <class List>
[[nodiscard]] VEXAIdentifier identifyAt(const List& list, int index, const char* type,
                                        VEXARepresentation* owner)
{
    return isIndexOf(list, index) ? identify(list[index], type, owner) : VEXAIdentifier();
}

template <class Item, class List>
VEXAResult childOf(const VEXAIdentifier& parent, List Item::*children, int index, const char* type,
                   VEXAIdentifier& child)
{
    return answer<Item>(parent, child, [&](const Item& item) {
        return identifyAt(item.*children, index, type, parent.GetRepresentation());
    });
}

template <class Item>
VEXAResult placementOf(const VEXAIdentifier& identifier, std::span<double, 12> values, double& scale)
{
    return answer<Item>(identifier, scale, [&](const Item& item) {
        const VEXAAssemblyComponentTransform transform(item.placement);
        transform.Get(values.data());
        return transform.GetScale();
    });
}

} // namespace host
