#include "toolkit/base/VEXAOptions.h"

namespace {

VEXAOptions& registry()
{
    static VEXAOptions options;
    return options;
}

} // namespace

VEXAOption* VEXAOptions::AddOption(std::string_view name, VEXAValue value)
{
    VEXAOption* option = GetOption(name);
    if (!option)
        option = &options_[VEXAString(name)];
    option->SetValue(std::move(value));
    return option;
}

VEXAOption* VEXAOptions::GetOption(std::string_view name)
{
    const auto found = options_.find(name);
    return found == options_.end() ? nullptr : &found->second;
}

const VEXAOption* VEXAOptions::GetOption(std::string_view name) const
{
    const auto found = options_.find(name);
    return found == options_.end() ? nullptr : &found->second;
}

VEXAOption* VEXAInternalOptionManager::AddOption(std::string_view name, VEXAValue value)
{
    return registry().AddOption(name, std::move(value));
}

VEXAOption* VEXAInternalOptionManager::GetOption(std::string_view name)
{
    return registry().GetOption(name);
}
