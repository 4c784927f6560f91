#include "toolkit/document/VEXAAttributeExporter.h"

VEXAResult VEXAAttributeExporter::GetColor(const VEXAIdentifier&, std::span<double, 4>)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetLayer(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetLabel(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetThickness(const VEXAIdentifier&, double&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetPick(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetShow(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetStringId(const VEXAIdentifier&, VEXAString&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetIntId(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetLineStyle(const VEXAIdentifier&, VEXALineStyle&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetLineWeight(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetFillPattern(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetPenPattern(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetOverlapControl(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotAvailable;
}

VEXAResult VEXAAttributeExporter::GetSurfaceUnboundedness(const VEXAIdentifier&, bool&)
{
    return VEXAResult::NotAvailable;
}
