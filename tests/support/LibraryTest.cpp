/*
 * Keeps library tests apart from each other and records what the library reports while they run.
 * Settings are captured once at program start and put back by resetLibrary, which also clears
 * callbacks and restarts the engine. Reports hooks into the messages, assertions, events and
 * output sink, and LibraryTest ties both together by resetting before and after a test and failing
 * it on any assertion.
 */
#include "support/LibraryTest.h"

#include "document/IGES_OptionDoc.h"
#include "file/Diagnostics.h"
#include "file/IGES_Def.h"
#include "file/IGES_System.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/dorna_Exception.h"
#include "file/iges_abort.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "file/verev_MesgMgr.h"
#include "toolkit/base/VEXAWarningEvent.h"

#include <functional>

namespace {

/// Gives an action that puts these variables back to the values they have now.
template <class... Variables>
std::function<void()> restorerOf(Variables&... variables)
{
    // The tie holds references and the tuple holds copies, so assigning one to the other writes
    // the old values back into the variables themselves. These must outlive the action.
    return
        [places = std::tie(variables...), values = std::tuple(variables...)]() mutable { places = values; };
}

/// All that a start of the engine leaves alone.
std::function<void()> restorerOfSettings()
{
    using O = iges_options;
    using D = IGES_Def;
    // A setting that the engine's start does not reset has to be listed here, or a change made by
    // one test would reach the next.
    return restorerOf(
        O::ir_read_Wires, O::ir_read_GroupEnt, O::ir_read_HiddenEnt, O::ir_read_Dimension,
        O::ir_read_FreeText, O::ir_read_TranslateOnlyRootEntities, O::ir_mask_inclusive,
        O::ir_treat_GroupEntAsSubfig, O::ir_scale_to_mm, O::ir_user_scale, O::ir_unit_id,
        O::ir_attrib_transfer, O::ir_read_for_AutoCAD, O::ir_heal, O::iw_write_unit, O::iw_EndLineChar_Len,
        O::iw_tol_in_mm, O::iw_write_MSBOs, O::iw_MSBO_param, O::iw_Curve_as_NURBs, O::iw_Surf_as_NURBs,
        O::iw_TrimSurf_as_NURBs, O::iw_TrimCrv_Pref, O::iw_wire_as_copious, O::iw_attrib_transfer,
        O::iw_write_for_AutoCAD, O::iw_write_for_JAMA, O::iw_write_for_Tessorak, O::iw_write_GlobalSection,
        O::ir_processor, O::iw_processor, O::temp_path_name, O::ir_eol_char_length,
        O::ir_unsupported_entcount, D::current_status, D::tolerance, D::geomtolerance, D::surftolerance,
        D::sending_system_id, D::sending_system_version, D::receiving_sysytem_id,
        dorna_Shared::_abortCallback, dorna_Shared::_pMesgMngr, iges::writeHeader(),
        IGES_OptionDoc::TransferAttributeFromIges, IGES_OptionDoc::TransferAttributeToIges,
        IGES_OptionDoc::OptimiseAssembly, IGES_OptionDoc::WritePlaneAsSweep,
        IGES_OptionDoc::WritePlanarSheetAsBoundedPlane, IGES_OptionDoc::CheckReadTrmCrvData);
}

// Set during static initialisation, before a test can change a setting.
const std::function<void()> restoreSettings = restorerOfSettings();

} // namespace

void resetLibrary()
{
    restoreSettings();
    iges_set_callback_function(nullptr);
    VEXACallbackShared::SetAbortCallback(nullptr);
    VEXAMemoryManager::SetGate(nullptr);
    // Any read call forgets an earlier cancel.
    static_cast<void>(api_iges_read_header_stream(nullptr, nullptr));
    api_iges_close();
    // A test may have left several starts open; all are undone, so that the single start below is
    // the only one.
    while (IGES_System::Instance.startCount() > 0)
        VEXAIgesUnloader();
    VEXAIgesLoader();
}

Reports::Reports()
{
    // The message and assertion handlers capture nothing and reach this object through current_,
    // so it is set before they are installed.
    current_ = this;
    verev_MesgMgr::InitDatMesg([](const verevMesg& message) {
        // The destructor does not take this handler out, so it can be called when no Reports
        // exists. The message still goes on to the usual callback, whose answer is returned.
        if (current_) {
            const std::lock_guard guard(current_->mutex_);
            current_->messages.push_back(message);
        }
        return verev_mesg_callback(message);
    });
    previousHandler_ = Gk_ErrMgr::setAssertHandler([](const char* file, int line) {
        const std::lock_guard guard(current_->mutex_);
        current_->assertions_.push_back(file + (':' + std::to_string(line)));
    });
    subscription_ = VEXCEventBus::GetEventBus().Subscribe([this](const VEXCEvent& event) {
        const std::lock_guard guard(mutex_);
        if (const auto* loss = dynamic_cast<const iges::GeometryLostEvent*>(&event))
            lostDEs.push_back(loss->de);
        else if (const auto* warning = dynamic_cast<const VEXAWarningEvent*>(&event)) {
            warnings.push_back(warning->GetText());
            // An entry is added even without an entity number, as 0, so that the same index in
            // both lists means the same warning.
            warnedEntities.push_back(warning->GetEntityNumber().value_or(0));
        }
    });
    IGES_System::getSink().installOutputStream(&sink_);
}

Reports::~Reports()
{
    IGES_System::getSink().installOutputStream(nullptr);
    // The assertion handler uses current_ without a test, so it has to be replaced before current_
    // is cleared.
    Gk_ErrMgr::setAssertHandler(previousHandler_);
    current_ = nullptr;
}

std::vector<int> Reports::problemIds() const
{
    std::vector<int> ids;
    for (const verevMesg& message : messages) {
        if (message.type != verevMesg::Informative)
            ids.push_back(message.id);
    }
    return ids;
}

std::string Reports::log() const
{
    std::string text;
    for (const verevMesg& message : messages)
        text += message.text + '\n';
    return text;
}

// Assertions are kept on purpose of the final check: clearing in the middle of a test does not
// hide one raised earlier.
void Reports::clear()
{
    messages.clear();
    lostDEs.clear();
    warnings.clear();
    warnedEntities.clear();
    sink_ = {};
}

LibraryTest::LibraryTest()
{
    resetLibrary();
}

LibraryTest::~LibraryTest()
{
    // Taken before the reset, so an assertion raised by the reset itself does not count against
    // the test.
    EXPECT_THAT(reports.takeAssertions(), testing::IsEmpty()) << "the library raised an assertion";
    resetLibrary();
}
