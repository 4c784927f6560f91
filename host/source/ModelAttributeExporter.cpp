/*
 * Answers queries for colour, layer, label and the like from the attributes of the item that an
 * identifier names. An identifier with a class name is matched against the known kinds of item;
 * one without is looked up by address among the parts of the current body. That index is built at
 * the first such lookup and dropped by setBody. A value that was not set is mostly reported as
 * NotAvailable, with the output left untouched.
 */
#include "host/source/ModelAttributeExporter.h"

#include "host/source/Identifiers.h"

namespace host {
namespace {

/// What `read` answers of the item, where it is of one of these kinds; `otherwise` where it is of none.
template <class... Items, class Read, class Result>
Result readByKind(const VEXAIdentifier& identifier, Read read, Result otherwise)
{
    // A match overwrites the fallback and returns true, which ends the chain of kinds at the first
    // that fits. The fallback also fixes the type of the result.
    const auto readIf = [&](const auto* item) {
        if (item)
            otherwise = read(*item);
        return item != nullptr;
    };
    (void)(readIf(itemOf<Items>(identifier)) || ...);
    return otherwise;
}

/// The same, for the kinds of item that have attributes and a source.
template <class Read, class Result>
Result readOfAnyKind(const VEXAIdentifier& identifier, Read read, Result otherwise)
{
    return readByKind<Edge, Face, Loop, Body, FreePoint, View, Group>(identifier, read, otherwise);
}

template <class Value, class Answer>
VEXAResult give(const std::optional<Value>& value, Answer& out)
{
    if (!value)
        return VEXAResult::NotAvailable;
    out = *value;
    return VEXAResult::Success;
}

} // namespace

void ModelAttributeExporter::setBody(const Body* body)
{
    body_ = body;
    // The keys are addresses inside the old body, so they must not outlast it here. The next
    // lookup by address builds them anew.
    if (!byAddress_.empty())
        byAddress_ = decltype(byAddress_)();
}

const Attributes* ModelAttributeExporter::findByAddress(const void* item)
{
    // The body itself is entered too, so the index is never empty once built and is not built
    // twice. Without a body it stays empty, and each lookup gives null. The entries point into the
    // body, which must stay unchanged while they are used.
    if (body_ && byAddress_.empty()) {
        const auto add = [this](const auto& items) {
            for (const auto& each : items)
                byAddress_.emplace(&each, &*each.attributes);
        };
        add(std::span(body_, 1));
        add(body_->edges);
        add(body_->points);
        forEachShell(*body_, [&](const Shell& shell) { add(shell.faces); });
    }
    const auto found = byAddress_.find(item);
    return found == byAddress_.end() ? nullptr : found->second;
}

const Attributes& ModelAttributeExporter::attributesOf(const VEXAIdentifier& item)
{
    // Stands in for an item that is not found, so the getters need no null check and see default
    // attributes. It is static because a reference to it is returned.
    static const Attributes none;
    const auto attributes = [](const auto& each) { return &*each.attributes; };
    const Attributes* found = item.GetClassName()
                                  ? readOfAnyKind(item, attributes, static_cast<const Attributes*>(nullptr))
                                  : findByAddress(item.GetNativePointer());
    return found ? *found : none;
}

VEXAResult ModelAttributeExporter::GetColor(const VEXAIdentifier& item, std::span<double, 4> rgba)
{
    constexpr double kNoOpacity = -1;
    const auto& color = attributesOf(item).color;
    if (!color)
        return VEXAResult::NotAvailable;
    std::copy(color->begin(), color->end(), rgba.begin());
    // Set after the copy, so that the last value is -1 whatever the colour holds.
    rgba.back() = kNoOpacity;
    return VEXAResult::Success;
}

VEXAResult ModelAttributeExporter::GetLayer(const VEXAIdentifier& item, int& layer)
{
    return give(attributesOf(item).level, layer);
}

VEXAResult ModelAttributeExporter::GetLabel(const VEXAIdentifier& item, VEXAString& label)
{
    const std::string& own = attributesOf(item).label;
    if (own.empty())
        return VEXAResult::NotAvailable;
    label = own;
    return VEXAResult::Success;
}

VEXAResult ModelAttributeExporter::GetThickness(const VEXAIdentifier& item, double& thickness)
{
    return give(attributesOf(item).lineWeight, thickness);
}

VEXAResult ModelAttributeExporter::GetShow(const VEXAIdentifier& item, bool& visible)
{
    // Has no NotAvailable case: an item that is not found gets the default visibility.
    visible = attributesOf(item).visible;
    return VEXAResult::Success;
}

VEXAResult ModelAttributeExporter::GetLineStyle(const VEXAIdentifier& item, VEXALineStyle& style)
{
    return give(attributesOf(item).lineFont, style.font);
}

VEXAResult ModelAttributeExporter::GetIntId(const VEXAIdentifier& item, int& id)
{
    // Goes by kind alone and does not use the address index, so an identifier without a class name
    // has no number. Zero serves as the fallback because only positive numbers count as ids.
    const int number = readOfAnyKind(
        item, [](const auto& each) { return each.sourceId; }, 0);
    if (number <= 0)
        return VEXAResult::NotAvailable;
    id = number;
    return VEXAResult::Success;
}

VEXAResult ModelAttributeExporter::GetSurfaceUnboundedness(const VEXAIdentifier& face, bool& unbounded)
{
    // Only faces have this flag; any other kind gives InvalidIdentifier, not NotAvailable.
    return answer<Face>(face, unbounded, &Face::unbounded);
}

} // namespace host
