#pragma once

#include "document/BackReference.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXAMorph.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXAString.h"

class IGES_AssemblyDefinition;
class VEXAIgesAssemblyComponentDefinition;
using IGES_AssemblyDefinitionHandle = VEXAHandle<IGES_AssemblyDefinition>;

/// One named placement of a definition inside a parent assembly. It keeps its definition alive, but
/// not its parent.
class VEXAIGES_API IGES_InstanceTag : public IGES_EntityTag {
public:
    [[nodiscard]] virtual bool IsPartInstance() const = 0;

    /// Null when the subfigure held nothing usable, and after unHook.
    [[nodiscard]] virtual VEXAIgesAssemblyComponentDefinition* GetDefinition() const = 0;

    /// From the definition's coordinates to the parent's.
    [[nodiscard]] const VEXAMorph3D& getMorph() const { return morph_; }

    /// The morph's matrix column by column, then its translation. The scale is not among them.
    void GetTransform(double* twelve) const;

    /// Moves the instance within its parent: `morph` acts after the instance's own.
    virtual void apply(const VEXAMorph3D& morph);

    VEXAResult GetName(VEXAString& name) const;
    VEXAResult SetName(const VEXAString& name);

    /// Null for a root instance, and when the parent has died.
    [[nodiscard]] IGES_AssemblyDefinitionHandle getParent() const;

    /// Lets go of the definition and the parent.
    virtual void unHook();

protected:
    IGES_InstanceTag(const VEXAMorph3D& morph, VEXAString name, const IGES_AssemblyDefinitionHandle& parent);

    void storeMorph(const VEXAMorph3D& morph) { morph_ = morph; }
    void storeParent(const IGES_AssemblyDefinitionHandle& parent);

private:
    VEXAMorph3D morph_;
    VEXAString name_;
    iges::BackReference<IGES_AssemblyDefinition> parent_;
};

using IGES_InstanceTagHandle = VEXAHandle<IGES_InstanceTag>;
