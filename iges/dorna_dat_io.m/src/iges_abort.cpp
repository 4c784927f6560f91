/*
 * Keeps the host's abort callback, an abort flag and the depth of open read calls. Once the
 * callback returns non-zero, the flag stays set until the next outermost read call begins.
 */
#include "file/iges_abort.h"

#include "PrivateInterfaces/ReadCall.h"

namespace {

iges_abort_callback abortCallback = nullptr;
bool isAborted = false;
int openReadCalls = 0;

} // namespace

void iges_set_callback_function(iges_abort_callback callback)
{
    abortCallback = callback;
}

iges_abort_callback iges_get_callback_function()
{
    return abortCallback;
}

bool iges_check_abort()
{
    if (abortCallback && abortCallback() != 0)
        isAborted = true;
    return isAborted;
}

iges::ReadCall::ReadCall()
{
    if (openReadCalls++ == 0)
        isAborted = false;
}

iges::ReadCall::~ReadCall()
{
    --openReadCalls;
}

bool iges::ReadCall::isNested()
{
    return openReadCalls > 1;
}
