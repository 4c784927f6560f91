/*
 * Ties a placement in a parent assembly to a part definition through an owning handle, which keeps
 * the definition's bodies alive until unHook or destruction.
 */
#pragma once

#include "document/IGES_InstanceTag.h"
#include "document/IGES_PartDefinition.h"

/// An instance of a part definition.
class VEXAIGES_API IGES_PartTag final : public IGES_InstanceTag {
public:
    IGES_PartTag(const VEXAMorph3D& morph, VEXAString name, IGES_PartDefinitionHandle definition,
                 const IGES_AssemblyDefinitionHandle& parent)
        : IGES_InstanceTag(morph, std::move(name), parent), definition_(std::move(definition))
    {}
    IGES_PartTag(IGES_PartDefinitionHandle definition, const IGES_AssemblyDefinitionHandle& parent,
                 const VEXAMorph3D& morph)
        : IGES_PartTag(morph, {}, std::move(definition), parent)
    {}

    [[nodiscard]] bool IsPartInstance() const override { return true; }
    // Lends a raw pointer without sharing ownership; to outlast unHook, copy the handle from
    // getDefinition() instead.
    [[nodiscard]] VEXAIgesAssemblyComponentDefinition* GetDefinition() const override
    {
        return definition_.get();
    }
    [[nodiscard]] const IGES_PartDefinitionHandle& getDefinition() const { return definition_; }
    // Also true once the parent has died or unHook has run, so it doesn't prove that the instance
    // was created without a parent.
    [[nodiscard]] bool isRoot() const { return !getParent(); }

    void unHook() override
    {
        IGES_InstanceTag::unHook();
        definition_.reset();
    }

private:
    IGES_PartDefinitionHandle definition_;
};

using IGES_PartTagHandle = VEXAHandle<IGES_PartTag>;
