/*
 * Sends diagnostic text to the shared sink; for lost geometry the line is printed first and then
 * fired as an event, since the event takes the string over by move.
 */
#include "file/Diagnostics.h"

#include "file/IGES_System.h"

namespace iges {

void GeometryLostEvent::GetFormattedDescription(VEXAOutputStream& out) const
{
    out.Write(text + '\n');
}

void reportDiagnostic(std::string_view line)
{
    IGES_System::getSink() << line << VEXAStreamFormatter::endl;
}

void reportLostGeometry(int de, std::string_view reason)
{
    reportLostGeometryLine(de, std::string(reason) + " DE: " + std::to_string(de));
}

void reportLostGeometryLine(int de, std::string line)
{
    reportDiagnostic(line);
    VEXCEventBus::Fire(GeometryLostEvent(de, std::move(line)));
}

} // namespace iges
