#pragma once

#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXCEventBus.h"
#include "toolkit/document/VEXAIdentifier.h"

#include <utility>

/// An entity of the source has been translated: it pairs that entity with what was made of it.
class VEXA_TOOLKIT_API VEXAEndTranslateEntityEvent final : public VEXCEvent {
public:
    VEXAEndTranslateEntityEvent(VEXAResult outcome, VEXAIdentifier from, VEXAIdentifiers to, bool isLinked)
        : result(outcome), source(from), targets(std::move(to)), linked(isLinked)
    {}

    VEXAResult result;
    VEXAIdentifier source;
    VEXAIdentifiers targets;
    bool linked; ///< A listener may keep the pair as a link between the two documents.
};
