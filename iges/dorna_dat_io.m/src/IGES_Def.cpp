/*
 * Recognises the system that wrote a file from two texts of its header and picks the tolerances to
 * read it with. The results are kept in static members of IGES_Def. iges_set_sending_system must
 * run before iges_set_tolerances, which looks up its values by the sender stored there. Apart from
 * this, the status can be overridden for one thread and for the life of an object.
 */
#include "file/IGES_Def.h"

#include "PrivateInterfaces/TextFields.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_options.h"
#include "file/iges_units.h"

#include <utility>

namespace {

using iges::contains;

// Empty while this thread has no override; status() then falls back to current_status.
thread_local std::optional<IGES_Def::STATUS> statusOfThisThread;

struct Sender {
    IGES_Def::SENDING_SYSTEM code;
    int version = 0;
};

/// The number that starts where `mark` first stands in the text; 0 without the mark.
int numberAt(std::string_view text, std::string_view mark)
{
    return iges::toInteger(iges::from(text, text.find(mark)));
}

// The sending system is tested first, so a match there wins whatever the preprocessor says. The
// marks are looked for anywhere in the text.
Sender classifySender(std::string_view system, std::string_view preprocessor)
{
    if (contains(system, "KELDA"))
        return {IGES_Def::Kelda};
    if (contains(system, "Pro/ENGINEER"))
        return {IGES_Def::ProEngineer};
    // With "16.0" in the text the version is 16; without it the sender counts as unknown and no
    // later test is tried.
    if (contains(system, "VISI"))
        return {contains(system, "16.0") ? IGES_Def::Visi16 : IGES_Def::UnknownSender,
                numberAt(system, "16.0")};
    if (contains(system, "Tessorak"))
        return {IGES_Def::Tessorak, numberAt(system, "20")};
    if (contains(system, "I-DEAS"))
        return {IGES_Def::Ideas};

    constexpr std::pair<std::string_view, IGES_Def::SENDING_SYSTEM> byPreprocessor[] = {
        {"Pariges", IGES_Def::Pariges},
        {"Wendo KORA/IGES", IGES_Def::VandrixKora},
        {"3D Vandrix KORA/IGES", IGES_Def::VandrixKora},
        {"Wendo PS/IGES", IGES_Def::VandrixGeneric},
        {"3D Vandrix PS/IGES", IGES_Def::VandrixGeneric},
        {"Wendo GENERIC/IGES", IGES_Def::VandrixGeneric},
        {"Autodesk", IGES_Def::Autodesk},
        {"UG/IGES", IGES_Def::UgIges},
    };
    // The first mark found decides, so a mark that contains another would have to stand before it.
    for (const auto& [mark, code] : byPreprocessor) {
        if (contains(preprocessor, mark))
            return {code};
    }
    if ((contains(system, "KORA") || contains(system, "kora")) && contains(preprocessor, "IGES writer"))
        return {IGES_Def::KoraWriter};
    return {IGES_Def::UnknownSender};
}

struct Tolerances {
    double general, geometric, surface;
};

Tolerances millimetreTolerances(IGES_Def::SENDING_SYSTEM sender)
{
    switch (sender) {
    case IGES_Def::Kelda: return {0.1, 0.001, 0.1};
    case IGES_Def::Tessorak:
    case IGES_Def::Pariges:
    case IGES_Def::VandrixGeneric:
    case IGES_Def::UgIges: return {0.001, 1e-5, 0.01};
    case IGES_Def::KoraWriter:
    case IGES_Def::VandrixKora:
    case IGES_Def::Autodesk: return {0.001, 1e-6, 0.01};
    // Also serves the senders that are recognised but have no case above, such as Ideas and
    // Visi16.
    default: return {0.01, 0.001, 0.1};
    }
}

} // namespace

IGES_Def::STATUS IGES_Def::status()
{
    return statusOfThisThread ? *statusOfThisThread : current_status;
}

// Keeps what was in force before, so overrides can be nested. They must end in reverse order, on
// the thread that made them.
IGES_Def::StatusOverride::StatusOverride(STATUS status) : previous_(std::exchange(statusOfThisThread, status))
{}

IGES_Def::StatusOverride::~StatusOverride()
{
    statusOfThisThread = previous_;
}

void iges_set_sending_system(const VEXAIgesHeaderInfo* header)
{
    // Without a header, the sender and receiver found earlier stay in force.
    if (!header)
        return;
    const Sender sender = classifySender(iges::orEmpty(header->GetSendingSystem()),
                                         iges::orEmpty(header->GetPreprocessorVersion()));
    IGES_Def::sending_system_id = sender.code;
    IGES_Def::sending_system_version = sender.version;

    // When neither word occurs, the receiver keeps its previous value.
    if (contains(iges_options::ir_processor, "KORA"))
        IGES_Def::receiving_sysytem_id = IGES_Def::KoraReceiver;
    else if (contains(iges_options::ir_processor, "GENERIC"))
        IGES_Def::receiving_sysytem_id = IGES_Def::GenericReceiver;
}

void iges_set_tolerances(int unitsFlag)
{
    const Tolerances tolerances = millimetreTolerances(IGES_Def::sending_system_id);
    // The table is in millimetres, the results in file units: with a factor of 25.4, a general
    // tolerance of 0.01 becomes about 0.00039.
    const double millimetresPerUnit = get_ScaleFactor_From_IGESUnit(unitsFlag);
    IGES_Def::tolerance = tolerances.general / millimetresPerUnit;
    IGES_Def::geomtolerance = tolerances.geometric / millimetresPerUnit;
    IGES_Def::surftolerance = tolerances.surface / millimetresPerUnit;
}
