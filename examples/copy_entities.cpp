// The low-level interface: reads a file's entities, lists them, and writes them to another file.

#include "file/Diagnostics.h"
#include "file/IGES_System.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "file/iges_units.h"
#include "toolkit/base/ScopeExit.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: copy_entities IN OUT\n", stderr);
        return 2;
    }
    VEXAIgesLoader();
    const vexa::ScopeExit stop([] { VEXAIgesUnloader(); });

    // A read goes on past an entity that fails. Listen, or you will not know.
    const auto listening = VEXCEventBus::GetEventBus().SubscribeTo<iges::GeometryLostEvent>(
        [](const iges::GeometryLostEvent& lost) { std::fprintf(stderr, "%s\n", lost.text.c_str()); });

    VEXADynamicArray<iges_entityHandle> entities;
    VEXAIgesHeaderInfo header;
    if (api_iges_read(VEXAFilePath(argv[1]), entities, &header) != iges::ReadResult::Success) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (const iges_entityHandle& entity : entities)
        std::printf("DE %d: type %d, form %d\n", entity->DE_line(), entity->entity_id(), entity->form());

    // The coordinates are written as they stand, so the new file must name the same unit.
    iges_options::set_iw_write_unit(iges::effectiveUnitsFlag(header));
    int written = 0;
    if (api_iges_write(argv[2], entities, written) != iges::WriteResult::Success) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
}
