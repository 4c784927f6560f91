/*
 * Sets and reports the state shared by all callers: the header for written files, the masks that
 * filter entities by type and by directory entry, and the counters for logging. Setting a mask
 * replaces the one before, and closing clears both masks and the counters. The two start section
 * functions return 0, while the others return 1.
 */
#include "PrivateInterfaces/Masks.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "file/iges_options.h"
#include "toolkit/base/VEXAMemoryManager.h"

#include <algorithm>

namespace iges {

// An empty mask excludes nothing. With 110 in the mask, inclusive mode keeps 110 and excludes 120,
// and the other mode does the reverse. The mode is read on each call, so changing it also affects
// a mask set earlier.
bool Mask::excludes(int value) const
{
    return !values_.empty() && lookup_.contains(value) != (iges_options::ir_mask_inclusive != 0);
}

Mask& typeMask()
{
    static Mask mask;
    return mask;
}

Mask& deMask()
{
    static Mask mask;
    return mask;
}

} // namespace iges

namespace {

using iges::writeHeader;

int setMask(iges::Mask& mask, int count, const int* values)
{
    // A count of zero or less, or a null array, clears the mask. The count is checked before the
    // cast, which would turn a negative one into a huge size.
    mask = count > 0 && values ? iges::Mask({values, static_cast<std::size_t>(count)}) : iges::Mask();
    return 1;
}

// The caller receives its own array, allocated by VEXAMemoryManager, and must release it there.
// For an empty mask the count is 0 and the pointer is left as it was, so check the count first.
int copyMask(const iges::Mask& mask, int& count, int*& values)
{
    count = static_cast<int>(mask.values().size());
    if (count > 0) {
        values = static_cast<int*>(VEXAMemoryManager::Allocate(mask.values().size() * sizeof(int)));
        std::copy(mask.values().begin(), mask.values().end(), values);
    }
    return 1;
}

} // namespace

int api_iges_define_header(const VEXAIgesHeaderInfo& header)
{
    writeHeader() = header;
    return 1;
}

int api_iges_define_header(const char* author, const char* organisation, const char* productId,
                           const char* receivingSystem)
{
    // Through a copy, because any of the texts may be the write header's own.
    VEXAIgesHeaderInfo header = writeHeader();
    header.SetAuthor(author);
    header.SetAuthorOrganisation(organisation);
    header.SetProductId(productId);
    header.SetReceivingSystem(receivingSystem);
    return api_iges_define_header(header);
}

int api_iges_define_header(const char* author, const char* organisation, const char* productId,
                           const char* receivingSystem, int lineWeight, double lineWidth)
{
    // These two values survive the call below because it starts from a copy of the current header.
    writeHeader().SetLineWeight(lineWeight);
    writeHeader().SetLineWidth(lineWidth);
    return api_iges_define_header(author, organisation, productId, receivingSystem);
}

int api_iges_define_author(const char* author)
{
    writeHeader().SetAuthor(author);
    return 1;
}

int api_iges_define_orgn(const char* organisation)
{
    writeHeader().SetAuthorOrganisation(organisation);
    return 1;
}

int api_iges_define_sentsysid(const char* productId)
{
    writeHeader().SetProductId(productId);
    return 1;
}

int api_iges_define_recvsysid(const char* receivingSystem)
{
    writeHeader().SetReceivingSystem(receivingSystem);
    return 1;
}

int api_iges_define_lineweight(int gradations)
{
    writeHeader().SetLineWeight(gradations);
    return 1;
}

int api_iges_define_linewidth(double width)
{
    writeHeader().SetLineWidth(width);
    return 1;
}

int api_define_iges_start_section(const char* text)
{
    // A null text selects the default sentence.
    writeHeader().SetStartSectionString(text ? text : "KORA data in IGES format");
    return 0;
}

int api_get_iges_start_section(const char*& text)
{
    // With no start section set, the caller's pointer keeps its old value. Otherwise it receives
    // the header's pointer, with no copy made here.
    if (const char* start = writeHeader().GetStartSectionString())
        text = start;
    return 0;
}

int api_iges_mask_entities(int count, const int* types)
{
    return setMask(iges::typeMask(), count, types);
}

int api_iges_mask_entities_with_DE(int count, const int* des)
{
    return setMask(iges::deMask(), count, des);
}

int api_iges_get_mask_entities(int& count, int*& types)
{
    return copyMask(iges::typeMask(), count, types);
}

int api_iges_get_mask_entities_with_DE(int& count, int*& des)
{
    return copyMask(iges::deMask(), count, des);
}

// The header fields set through writeHeader() are not reset here.
int api_iges_close()
{
    iges::typeMask() = {};
    iges::deMask() = {};
    iges_options::ir_start_section_str.reset();
    return api_refresh_log_data();
}

int api_refresh_log_data()
{
    using Options = iges_options;
    // There are two loops because the counters differ in type; a new counter must join the list
    // that matches its own.
    for (long* counter :
         {&Options::n_entities_processed, &Options::n_root_entities_hidden, &Options::n_root_entities_nongeom,
          &Options::ir_no_lines, &Options::ir_no_lines_scanned})
        *counter = 0;
    for (int* counter :
         {&Options::ir_total_entcount, &Options::iw_nface, &Options::iw_cface, &Options::iw_nmsbo,
          &Options::iw_cmsbo, &Options::iw_ncurve, &Options::iw_ccurve, &Options::iw_npt, &Options::iw_cpt})
        *counter = 0;
    return 1;
}
