/*
 * Keeps what component tags have in common: a placement, a name and the parent definition. The
 * parent is held by reference through its anchor, so a component does not keep alive the
 * definition that lists it, and getParent() may give null.
 */
#include "document/IGES_InstanceTag.h"

#include "document/IGES_AssemblyDefinition.h"
#include "toolkit/document/VEXAAssemblyComponentTransform.h"

IGES_InstanceTag::IGES_InstanceTag(const VEXAMorph3D& morph, VEXAString name,
                                   const IGES_AssemblyDefinitionHandle& parent)
    : morph_(morph), name_(std::move(name))
{
    storeParent(parent);
}

void IGES_InstanceTag::GetTransform(double* twelve) const
{
    VEXAAssemblyComponentTransform(morph_).Get(twelve);
}

void IGES_InstanceTag::apply(const VEXAMorph3D& morph)
{
    // The new morph acts after the stored one, in the parent's space. A placement at (1, 0, 0)
    // given a quarter turn about z moves to (0, 1, 0).
    morph_ = morph.multiply(morph_);
}

VEXAResult IGES_InstanceTag::GetName(VEXAString& name) const
{
    name = name_;
    return VEXAResult::Success;
}

VEXAResult IGES_InstanceTag::SetName(const VEXAString& name)
{
    name_ = name;
    return VEXAResult::Success;
}

IGES_AssemblyDefinitionHandle IGES_InstanceTag::getParent() const
{
    return iges::follow(parent_);
}

void IGES_InstanceTag::storeParent(const IGES_AssemblyDefinitionHandle& parent)
{
    parent_ = parent ? parent->anchor_.reference() : nullptr;
}

void IGES_InstanceTag::unHook()
{
    parent_.reset();
}
