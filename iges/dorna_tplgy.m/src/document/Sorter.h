#pragma once

#include "document/IGES_DocumentTag.h"

/// Sorts the top entities of a file into a document's contents. It remembers what it has placed,
/// because any number of groups may list the same entity.
class VEXAIGES_LOCAL IGES_DocumentTag::Sorter {
public:
    explicit Sorter(IGES_DocumentTag& document);

    void takeRoot(const iges_entityHandle& root);
    VEXAIGESGroupHandle takeAsGroup(const iges_associate_402Handle& group);
    void takeAsParts(const iges_associate_402Handle& group);

    /// Null when no body of the document was made from the entity.
    [[nodiscard]] IGES_BodyTagHandle findBody(const iges_entityHandle& entity);

private:
    void takeRootInstance(const iges_subfiginst_408Handle& instance);
    void takeRootGroup(const iges_associate_402Handle& group);
    void takeInstance(const iges_subfiginst_408Handle& instance);
    IGES_BodyTagHandle takeMemberBody(const iges_entityHandle& member);

    IGES_DocumentTag& document_;
    bool forKora_;
    bool wantsViews_;
    VEXAHashList<iges_entityHandle> taken_; ///< Instances, and groups taken as parts.
    VEXAHashMap<iges_associate_402Handle, VEXAIGESGroupHandle> groups_;
    /// Filled on demand, so that a file without groups never pays for it.
    VEXAHashMap<iges_entityHandle, IGES_BodyTagHandle> bodies_;
    std::size_t indexedBodies_ = 0;
};
