/*
 * Counts the starts and stops of the engine and holds the output stream behind the diagnostic
 * sink; the last stop lets go of that stream.
 */
#include "file/IGES_System.h"

#include "document/IGES_OptionDoc.h"

IGES_System IGES_System::Instance;

IGES_System::IGES_System() : Gk_Engine({"Dorna", VEXAResult::Success}) {}

VEXAStreamFormatter& IGES_System::getSink()
{
    static VEXAStreamFormatter sink;
    return sink;
}

void IGES_System::startEngine()
{
    IGES_OptionDoc::initialize();
    ++startCount_;
}

void IGES_System::stopEngine()
{
    IGES_OptionDoc::deleteStartSectionStr();
    if (--startCount_ <= 0 && outputStream_)
        adoptOutputStream(nullptr);
}

void IGES_System::adoptOutputStream(std::shared_ptr<VEXAOutputStream> stream)
{
    // The sink holds a bare pointer, so it is switched before the assignment below can destroy the
    // old stream.
    getSink().installOutputStream(stream.get());
    outputStream_ = std::move(stream);
}

int VEXAIgesLoader()
{
    try {
        IGES_System::Instance.startEngine();
        return 0;
    } catch (const std::bad_alloc&) {
        return VEXAResult::NotAvailable;
    }
}

int VEXAIgesUnloader()
{
    IGES_System::Instance.stopEngine();
    return 0;
}
