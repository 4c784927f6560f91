#pragma once

#include "toolkit/document/VEXAIdentifier.h"

#include <span>
#include <unordered_map>

/// Says that the `targets` were made from the `source`.
struct VEXARepLink {
    VEXAIdentifier source;
    VEXAIdentifiers targets;
};

/// Remembers what became of the items of a source, so that one importer can find what another made.
class VEXARepLinker {
public:
    /// Adds to the targets that the source already has.
    void AddLink(const VEXARepLink& link)
    {
        VEXAIdentifiers& targets = links_[link.source];
        targets.insert(targets.end(), link.targets.begin(), link.targets.end());
    }

    /// In the order linked; empty for an unknown source. Holds until the next AddLink.
    [[nodiscard]] std::span<const VEXAIdentifier> GetTargets(const VEXAIdentifier& source) const
    {
        const auto found = links_.find(source);
        return found == links_.end() ? std::span<const VEXAIdentifier>() : found->second;
    }

private:
    std::unordered_map<VEXAIdentifier, VEXAIdentifiers> links_;
};
