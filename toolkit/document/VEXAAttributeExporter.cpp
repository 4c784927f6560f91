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

VEXAItemAttributes VEXAAttributeExporter::GetAttributes(const VEXAIdentifier& item)
{
    struct OneByOne {
        VEXAAttributeExporter& exporter;
        const VEXAIdentifier& item;

        VEXAResult GetColor(std::span<double, 4> rgba) { return exporter.GetColor(item, rgba); }
        VEXAResult GetLayer(int& layer) { return exporter.GetLayer(item, layer); }
        VEXAResult GetLineWeight(int& weight) { return exporter.GetLineWeight(item, weight); }
        VEXAResult GetLineStyle(VEXALineStyle& style) { return exporter.GetLineStyle(item, style); }
        VEXAResult GetLabel(VEXAString& label) { return exporter.GetLabel(item, label); }
        VEXAResult GetIntId(int& id) { return exporter.GetIntId(item, id); }
        VEXAResult GetShow(bool& visible) { return exporter.GetShow(item, visible); }
    };
    return gatherAttributes(OneByOne{*this, item});
}
