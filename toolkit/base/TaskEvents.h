#pragma once

#include "toolkit/base/VEXAFilePath.h"
#include "toolkit/base/VEXAResult.h"
#include "toolkit/base/VEXCEventBus.h"

#include <string>

// A task is announced by a start event and closed by an end event. Tasks nest.

/// A reader begins to take in the entities of a file.
class VEXA_TOOLKIT_API VEXAStartReadEntitiesTaskEvent : public VEXCEvent {};

class VEXA_TOOLKIT_API VEXAEndReadEntitiesTaskEvent : public VEXCEvent {
public:
    explicit VEXAEndReadEntitiesTaskEvent(VEXAResult outcome) : result(outcome) {}

    VEXAResult result;
};

/// The translation of one document, such as a part of an assembly, begins.
class VEXA_TOOLKIT_API VEXAStartTranslationTaskEvent final : public VEXCEvent {
public:
    static void Fire(std::string sourceFormat, std::string targetFormat, bool nested, VEXAOutputStream* log,
                     VEXAFilePath sourcePath, VEXAFilePath targetPath);

    std::string sourceFormat;
    std::string targetFormat;
    bool nested = false;             ///< It is a step of another translation.
    VEXAOutputStream* log = nullptr; ///< The task's own log, when it has one.
    VEXAFilePath sourcePath;
    VEXAFilePath targetPath;
};

class VEXA_TOOLKIT_API VEXAEndTranslationTaskEvent final : public VEXCEvent {
public:
    VEXAEndTranslationTaskEvent(VEXAResult outcome, bool isNested) : result(outcome), nested(isNested) {}
    static void Fire(VEXAResult result, bool nested);

    VEXAResult result;
    bool nested;
};
