#pragma once

#include "host/Model.h"
#include "toolkit/document/VEXADocument.h"

#include <span>

namespace host {

/// A model as the source of a translation: its exporters are a ModelBRepExporter, a
/// ModelAssemblyExporter and a ModelFeatureExporter. They show the model as it is, so prepare it first
/// (Preparation.h). The model must outlive the document, and not change meanwhile.
class ModelDocument : public VEXADocument {
public:
    explicit ModelDocument(const Model& model);

    [[nodiscard]] const Model& model() const { return model_; }

    /// What the B-rep exporter shows: at first the bodies outside any assembly.
    [[nodiscard]] std::span<const Body> bodies() const { return bodies_; }
    void setBodies(std::span<const Body> bodies) { bodies_ = bodies; }

    VEXAResult GetType(VEXAString& type) const override;
    VEXAResult GetMorvaneExportRep(const VEXARepType& type,
                                   VEXAHandle<VEXAExportRepresentation>& exporter) override;

private:
    const Model& model_;
    std::span<const Body> bodies_;
};

} // namespace host
