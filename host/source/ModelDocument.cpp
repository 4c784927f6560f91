/*
 * Presents a model to the toolkit as a document: the constructor takes over its unit and starts
 * with its own bodies, and GetMorvaneExportRep makes the exporter for the representation asked
 * for.
 */
#include "host/source/ModelDocument.h"

#include "host/source/ModelAssemblyExporter.h"
#include "host/source/ModelBRepExporter.h"
#include "host/source/ModelFeatureExporter.h"

namespace host {

ModelDocument::ModelDocument(const Model& model) : model_(model), bodies_(model.bodies)
{
    (void)VEXADocument::SetUnit(model.unit);
}

VEXAResult ModelDocument::GetType(VEXAString& type) const
{
    type = "Model";
    return VEXAResult::Success;
}

VEXAResult ModelDocument::GetMorvaneExportRep(const VEXARepType& type,
                                              VEXAHandle<VEXAExportRepresentation>& exporter)
{
    // Each request makes a new exporter, so two B-rep exporters of one document do not share an
    // open body. Other types are left to the base class, whose result is passed on.
    if (type == VEXARepType::BRep)
        exporter = vexa::make<ModelBRepExporter>(*this);
    else if (type == VEXARepType::Assembly)
        exporter = vexa::make<ModelAssemblyExporter>(*this);
    else if (type == VEXARepType::DocumentFeature)
        exporter = vexa::make<ModelFeatureExporter>(*this);
    else
        return VEXADocument::GetMorvaneExportRep(type, exporter);
    return VEXAResult::Success;
}

} // namespace host
