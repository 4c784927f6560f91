#pragma once

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAMorph.h"
#include "topology/Handles.h"

class iges_msbo_186;
class VEXAStreamFormatter;
using iges_msbo_186Handle = VEXAHandle<iges_msbo_186>;

/// A manifold solid 186: its outer shell, then its voids. See Handles.h for ownership.
class VEXAIGES_API IGES_LumpTag final : public IGES_EntityTag {
public:
    /// Builds the shells. A void that fails is reported and left out; for the outer shell it throws.
    IGES_LumpTag(const iges_msbo_186Handle& solid, IGES_BodyTag* body);

    [[nodiscard]] iges_entityHandle getIGESEntity() const override;
    [[nodiscard]] const iges_msbo_186Handle& getEnt() const { return solid_; }
    [[nodiscard]] bool isSolid() const { return true; }

    [[nodiscard]] int getNumberOfShells() const { return static_cast<int>(shells_.size()); }
    [[nodiscard]] IGES_ShellTagHandle getShellAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_ShellTagHandle>& getShells() const { return shells_; }

    /// Moves each surface, curve and vertex once; while a file is written, the 186 as well.
    void apply(const VEXAMorph3D& morph);

    void unHook();
    /// Unhooks, and lets go of the shells as IGES_ShellTag::dismantle does with faces. For an owner
    /// that is letting the lump go for good, and that nobody else reads through.
    void dismantle();
    /// Writes nothing.
    void dump(VEXAStreamFormatter&) const {}

private:
    void setShellTagVector();

    iges_msbo_186Handle solid_;
    IGES_BodyTag* body_;
    VEXADynamicArray<IGES_ShellTagHandle> shells_;
};
