/*
 * Gives the library's version as text fixed at compile time.
 */
#include "file/Version.h"

const char* iges::version()
{
    return VEXAIGES_VERSION;
}
