#include "toolkit/brep/Gk_ImportMachine.h"

#include "toolkit/base/VEXAOptions.h"

Gk_ImportMachine::Gk_ImportMachine(std::string_view target, std::string_view /*source*/)
    : modePath_("/" + VEXAString(target) + "/Import/Mode/Solid/")
{}

bool Gk_ImportMachine::isOn(std::string_view mode) const
{
    return VEXAOptionUtils::GetBoolValue(VEXAInternalOptionManager::GetOption(modePath_ + VEXAString(mode)));
}
