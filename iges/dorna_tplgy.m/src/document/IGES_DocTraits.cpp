/*
 * Supplies the component's short name and gathers the envelopes of bodies, with null standing in
 * for a null body so that both lists match by index.
 */
#include "document/IGES_DocTraits.h"

#include "file/IGES_System.h"
#include "topology/IGES_BodyTag.h"

const char* IGES_DocTraits::componentName()
{
    return IGES_System::Instance.shortName().c_str();
}

VEXADynamicArray<Gk_EnvelopeHandle>
IGES_DocTraits::getEnvelope(const VEXADynamicArray<IGES_BodyTagHandle>& bodies)
{
    VEXADynamicArray<Gk_EnvelopeHandle> envelopes;
    for (const auto& body : bodies)
        envelopes.push_back(body ? body->getEnvelope() : nullptr);
    return envelopes;
}
