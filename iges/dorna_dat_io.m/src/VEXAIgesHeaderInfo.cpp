/*
 * Fills a header with neutral defaults and owns the one header for writing, which is built on the
 * first call and returned by reference, so that what one caller assigns to it stays in force for
 * the next.
 */
#include "file/VEXAIgesHeaderInfo.h"

void iges_set_header_defaults(VEXAIgesHeaderInfo& header)
{
    using Header = VEXAIgesHeaderInfo;
    constexpr int version5_2 = 10;

    header.SetSpecVersion(version5_2);
    header.SetUnitId(0);
    header.SetModelScale(1.0);
    header.SetMaxCoord(1000.0);
    header.SetResolution(1e-6);
    header.SetLineWeight(1);
    header.SetLineWidth(1.0);
    for (const auto setText :
         {&Header::SetProductId, &Header::SetFileName, &Header::SetSendingSystem,
          &Header::SetPreprocessorVersion, &Header::SetReceivingSystem, &Header::SetUnitString,
          &Header::SetCreateTime, &Header::SetAuthor, &Header::SetAuthorOrganisation})
        (header.*setText)("Unspecified");
}

VEXAIgesHeaderInfo& iges::writeHeader()
{
    static VEXAIgesHeaderInfo header;
    return header;
}
