#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/brep/VEXABRepImporter.h"
#include "toolkit/document/VEXAIdentifier.h"
#include "topology/Handles.h"

#include <memory>

class Gk_ImportContext;
class IGES_DocumentTag;
class VEXABRepExporter;

namespace iges {
class WrittenNets;
}

/// Writes the bodies of another format into a writer document, in the source's unit.
///
/// Nothing is healed, split or projected. The source gives every face a true span and an outer loop,
/// loops with the material on their left, a 3D curve for every edge but those at poles, and a lump's
/// outer shell first. What is lost on the way is reported with an iges::GeometryLostEvent.
class VEXAIGES_API VEXAIgesBRepImporter : public VEXADefaultBRepImporter {
public:
    explicit VEXAIgesBRepImporter(IGES_DocumentTag* document);
    ~VEXAIgesBRepImporter() override;

    VEXAResult ProcessUserOptions() override;
    VEXAResult SetExporterOptions(VEXAExportRepresentation* source) override;
    /// Empty for a source without bodies; Partial when a body gave no entity at all.
    VEXAResult DoImport(VEXAExportRepresentation* source) override;
    /// The summary counts entities, and those of every file since the engine started.
    VEXAResult DoPostImport() override;

    /// Hands a body to the document; false for a null or empty one.
    virtual bool AddBody(IGES_BodyTag* body);
    /// Without a context, that of the two representations' documents.
    virtual VEXAResult ImportBodies(VEXABRepExporter* source, const Gk_ImportContext* context);
    /// A body may be of several kinds at once, and then gives one IGES body for each.
    virtual VEXAResult ImportBody(VEXABRepExporter* source, const VEXAIdentifier& body,
                                  const Gk_ImportContext* context);

    // Each of these answers success also for a body that is not of its kind.

    /// Takes one of the next three roads, as the options say.
    virtual VEXAResult ImportSolidBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                       const Gk_ImportContext* context);
    /// A solid that does not close is written as faces instead, and fails when those are switched off.
    virtual VEXAResult ImportSolidAsTopology(const VEXAIdentifier& body, VEXABRepExporter* source,
                                             const Gk_ImportContext* context);
    virtual VEXAResult ImportSolidAsTrim(const VEXAIdentifier& body, VEXABRepExporter* source,
                                         const Gk_ImportContext* context);
    virtual VEXAResult ImportSolidAsWire(const VEXAIdentifier& body, VEXABRepExporter* source,
                                         const Gk_ImportContext* context);
    virtual VEXAResult ImportSheetBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                       const Gk_ImportContext* context);
    virtual VEXAResult ImportWireBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                      const Gk_ImportContext* context);
    virtual VEXAResult ImportAcornBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                       const Gk_ImportContext* context);
    /// Does nothing.
    virtual VEXAResult ImportOtherBody(const VEXAIdentifier& body, VEXABRepExporter* source,
                                       const Gk_ImportContext* context);

private:
    /// What the target's options make of each kind of body, for one context.
    struct Roads {
        const Gk_ImportContext* context = nullptr;
        bool solids = false;
        bool solidsAsTrim = false;
        bool solidsAsWire = false;
        bool wires = false;
    };
    /// Those of ImportBodies' context come from the options once for all its bodies.
    [[nodiscard]] Roads roadsFor(const Gk_ImportContext* context) const;

    /// Keeps what was made of a source body for the document, and links the two.
    void keep(const VEXAIdentifier& body, const IGES_BodyTagHandle& made);
    /// The same, and tells the listeners.
    void keepAndAnnounce(const VEXAIdentifier& body, const IGES_BodyTagHandle& made,
                         VEXABRepExporter* source);

    /// The 128s of one ImportBodies, which the faces of all its bodies share.
    std::unique_ptr<iges::WrittenNets> nets_;
    /// Those of the ImportBodies under way.
    Roads roads_;
    /// Empty ones too, since an event may have named them.
    VEXADynamicArray<IGES_BodyTagHandle> madeBodies_;
    /// The bodies that gave an entity, and the point bodies left out because free points are switched off.
    int accountedFor_ = 0;
};

extern "C" VEXAIGES_API int VEXACreateIgesBRepImporter(VEXADocument* document,
                                                       VEXARepresentation*& representation);
