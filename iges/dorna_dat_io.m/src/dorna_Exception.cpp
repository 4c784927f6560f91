/*
 * Turns a requested abort into an exception, and gives each exception a message, taken from the
 * message manager when one is set and generic otherwise.
 */
#include "file/dorna_Exception.h"

#include "file/Diagnostics.h"

bool dorna_Shared::IsAborted()
{
    if (_abortCallback && _abortCallback())
        throw dorna_Exception(dorna_Exception::Aborted);
    return false;
}

dorna_Exception::dorna_Exception(int code)
    : code_(code), message_(verevMesg::Error, code, "IGES translator error " + std::to_string(code))
{
    if (dorna_Mesg_Mngr* manager = dorna_Shared::_pMesgMngr) {
        manager->PrintMesg(code);
        message_ = manager->GetLastMesg();
        iges::reportDiagnostic(message_.text);
    }
}
