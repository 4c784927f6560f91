/*
 * Keeps a component's name and storage path as plain strings, where reading the path is the one
 * call that can fail.
 */
#include "topology/VEXAIgesAssemblyComponentDefinition.h"

VEXAResult VEXAIgesAssemblyComponentDefinition::SetName(const VEXAString& name)
{
    name_ = name;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyComponentDefinition::GetName(VEXAString& name) const
{
    name = name_;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyComponentDefinition::SetStoragePath(const VEXAString& path)
{
    storagePath_ = path;
    return VEXAResult::Success;
}

VEXAResult VEXAIgesAssemblyComponentDefinition::GetStoragePath(VEXAString& path) const
{
    // An empty path counts as not set, and the caller's string then keeps its old content.
    if (storagePath_.empty())
        return VEXAResult::Failure;
    path = storagePath_;
    return VEXAResult::Success;
}
