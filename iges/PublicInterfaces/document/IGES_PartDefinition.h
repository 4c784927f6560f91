#pragma once

#include "toolkit/base/VEXADynamicArray.h"
#include "topology/Handles.h"
#include "topology/VEXAIgesAssemblyComponentDefinition.h"

/// The bodies of one part of an assembly.
class VEXAIGES_API IGES_PartDefinition final : public VEXAIgesAssemblyComponentDefinition {
public:
    explicit IGES_PartDefinition(VEXAString partId) : IGES_PartDefinition({}, std::move(partId)) {}
    IGES_PartDefinition(VEXADynamicArray<IGES_BodyTagHandle> bodies, VEXAString partId)
        : VEXAIgesAssemblyComponentDefinition(true), bodies_(std::move(bodies)), partId_(std::move(partId))
    {}

    [[nodiscard]] TypeEnm getType() const override { return BodyType; }
    [[nodiscard]] bool is_Valid() const { return !bodies_.empty(); }

    /// Appends a body, even one that is there already.
    void AddPartDefinition(const IGES_BodyTagHandle& body) { bodies_.push_back(body); }
    void SetPartDefinitions(VEXADynamicArray<IGES_BodyTagHandle> bodies) { bodies_ = std::move(bodies); }
    [[nodiscard]] const VEXADynamicArray<IGES_BodyTagHandle>& GetPartDefinitions() const { return bodies_; }
    [[nodiscard]] int GetPartDefinitionCount() const { return static_cast<int>(bodies_.size()); }

    /// Null for an index out of range.
    [[nodiscard]] IGES_BodyTagHandle GetPartDefinitionAt(int index) const
    {
        return vexa::itemAt(bodies_, index);
    }

    /// For a part that was read, the DE number of its 308.
    [[nodiscard]] const VEXAString& GetPartID() const { return partId_; }
    void SetPartID(const VEXAString& partId) { partId_ = partId; }

private:
    VEXADynamicArray<IGES_BodyTagHandle> bodies_;
    VEXAString partId_;
};

using IGES_PartDefinitionHandle = VEXAHandle<IGES_PartDefinition>;
