#include "document/IGES_DocTraits.h"

#include "file/IGES_System.h"

const char* IGES_DocTraits::componentName()
{
    return IGES_System::Instance.shortName().c_str();
}
