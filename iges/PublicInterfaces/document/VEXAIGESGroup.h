#pragma once

#include "geometry/IGES_EntityTag.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAResult.h"

class iges_associate_402;
using iges_associate_402Handle = VEXAHandle<iges_associate_402>;

/// A group of bodies and further groups; in a file, an associativity 402. Several groups may share a
/// member, a nested group too, so a walk that must not repeat itself remembers where it has been.
class VEXAIGES_API VEXAIGESGroup final : public IGES_EntityTag {
public:
    VEXAIGESGroup() = default;
    explicit VEXAIGESGroup(VEXADynamicArray<IGES_EntityTagHandle> members) : members_(std::move(members)) {}

    [[nodiscard]] TypeEnm getType() const override { return GroupType; }

    /// Appends a member, even one that is there already. Fails for null.
    VEXAResult appendEntity(const IGES_EntityTagHandle& member)
    {
        if (!member)
            return VEXAResult::Failure;
        members_.push_back(member);
        return VEXAResult::Success;
    }

    [[nodiscard]] int getNumberOfEntities() const { return static_cast<int>(members_.size()); }

    /// Null for an index out of range.
    [[nodiscard]] IGES_EntityTagHandle getEntityAt(int index) const { return vexa::itemAt(members_, index); }

    [[nodiscard]] const VEXADynamicArray<IGES_EntityTagHandle>& getGroupEntities() const { return members_; }
    void setGroupEntities(VEXADynamicArray<IGES_EntityTagHandle> members) { members_ = std::move(members); }

    void unHook() { members_.clear(); }

private:
    VEXADynamicArray<IGES_EntityTagHandle> members_;
};

using VEXAIGESGroupHandle = VEXAHandle<VEXAIGESGroup>;

/// A 402 of form 1 that lists every entity of the group's bodies, and a 402 for each nested group.
/// All of these become logically dependent. A null group gives an empty 402.
[[nodiscard]] VEXAIGES_API iges_associate_402Handle createAssociativityFromGroup(const VEXAIGESGroup* group);
