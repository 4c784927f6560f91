#pragma once

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXAString.h"

/// What assembly definitions, part definitions and bodies have in common.
class VEXAIGES_API VEXAIgesAssemblyComponentDefinition : public IGES_EntityTag {
public:
    explicit VEXAIgesAssemblyComponentDefinition(bool isPart = false) : isPart_(isPart) {}

    [[nodiscard]] virtual bool IsAssembly() const { return !isPart_; }

    virtual VEXAResult SetName(const VEXAString& name);
    virtual VEXAResult GetName(VEXAString& name) const;

    /// The external file whose entities the definition holds.
    virtual VEXAResult SetStoragePath(const VEXAString& path);
    /// Fails, and copies nothing, when there is no path.
    virtual VEXAResult GetStoragePath(VEXAString& path) const;

private:
    bool isPart_;
    VEXAString name_;
    VEXAString storagePath_;
};
