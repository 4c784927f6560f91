#include "toolkit/document/VEXADocumentFeatureExporter.h"

const char VEXADocumentFeatureExporter::VEXADocumentFeatureTypeReferenceAxisSystem[] =
    "VEXADocumentFeatureExporter::VEXADocumentFeatureTypeReferenceAxisSystem";
const char VEXADocumentFeatureExporter::VEXADocumentFeatureTypeAssociativeGroup[] =
    "VEXADocumentFeatureExporter::VEXADocumentFeatureTypeAssociativeGroup";

const VEXARepType& VEXADocumentFeatureExporter::GetType() const
{
    return VEXARepType::DocumentFeature;
}

VEXAResult VEXADocumentFeatureExporter::GetNumberOfReferenceAxisSystems(int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetReferenceAxisSystemAt(int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetReferenceAxisSystemData(const VEXAIdentifier&,
                                                                   std::span<double, 12>, double&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetCurrentReferenceAxisSystem(VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetNumberOfAssociativeGroups(int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetAssociativeGroupAt(int, VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetNumberOfAssociativeGroupEntities(const VEXAIdentifier&, int&)
{
    return VEXAResult::NotImplemented;
}

VEXAResult VEXADocumentFeatureExporter::GetAssociativeGroupEntityAt(const VEXAIdentifier&, int,
                                                                    VEXAIdentifier&)
{
    return VEXAResult::NotImplemented;
}

bool VEXADocumentFeatureExporter::IsAssociativeGroup(const VEXAIdentifier&)
{
    return false;
}
