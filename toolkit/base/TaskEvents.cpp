/*
 * Packs what is known at a translation's start or end into a local event, which lasts only until
 * the bus's Fire returns.
 */
#include "toolkit/base/TaskEvents.h"

void VEXAStartTranslationTaskEvent::Fire(std::string sourceFormat, std::string targetFormat, bool nested,
                                         VEXAOutputStream* log, VEXAFilePath sourcePath,
                                         VEXAFilePath targetPath)
{
    VEXAStartTranslationTaskEvent event;
    event.sourceFormat = std::move(sourceFormat);
    event.targetFormat = std::move(targetFormat);
    event.nested = nested;
    // Only the pointer is kept; the event neither copies nor deletes the stream.
    event.log = log;
    event.sourcePath = std::move(sourcePath);
    event.targetPath = std::move(targetPath);
    VEXCEventBus::Fire(event);
}

void VEXAEndTranslationTaskEvent::Fire(VEXAResult result, bool nested)
{
    VEXCEventBus::Fire(VEXAEndTranslationTaskEvent(result, nested));
}
