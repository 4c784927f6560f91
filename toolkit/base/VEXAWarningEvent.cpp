#include "toolkit/base/VEXAWarningEvent.h"

#include "toolkit/base/Printf.h"
#include "toolkit/base/VEXAOutputStream.h"

void VEXAWarningEvent::Fire(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = vexa::printedList(format, arguments);
    va_end(arguments);
    VEXCEventBus::Fire(VEXAWarningEvent(std::move(text)));
}

void VEXAWarningEvent::GetFormattedDescription(VEXAOutputStream& out) const
{
    out.Write(text_ + '\n');
}
