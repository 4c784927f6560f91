#pragma once

#include "file/Export.h"
#include "toolkit/base/TaskEvents.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAReferenceCount.h"

class iges_scan_info;
using iges_scan_infoHandle = VEXAHandle<iges_scan_info>;

/// How many entities of one type a file holds: a link of the scan list, which runs in type order.
class VEXAIGES_API iges_scan_info final : public VEXAReferenceCount {
public:
    iges_scan_info() = default;
    iges_scan_info(int type, int count, int hidden, int roots, int masked);

    int iges_id() const { return type_; }
    const char* name() const { return name_; }
    bool supported() const { return supported_; }
    int count() const { return count_; }
    int hidden() const { return hidden_; }
    int roots() const { return roots_; }
    /// The roots that stand in a mask list, whatever the masks' sense.
    int masked() const { return masked_; }

    iges_scan_infoHandle next_info() const { return next_; }
    void set_next(iges_scan_infoHandle next) { next_ = std::move(next); }

private:
    int type_ = -1;
    const char* name_ = "";
    bool supported_ = false;
    int count_ = -1;
    int hidden_ = -1;
    int roots_ = -1;
    int masked_ = -1;
    iges_scan_infoHandle next_;
};

/// Releases a list link by link, and leaves `head` null.
VEXAIGES_API void free_scan_list(iges_scan_infoHandle& head);

/// Prints a list as a table through the message manager. Each unsupported type in it raises
/// `iges_options::ir_unsupported_entcount`.
VEXAIGES_API void iges_print_entity_table(iges_scan_infoHandle list);

/// Fired before the directory of a file is indexed.
class VEXAIGES_API IGES_ReadStartEvent final : public VEXAStartReadEntitiesTaskEvent {};

/// Fired after the directory of a file has been indexed.
class VEXAIGES_API IGES_ReadEndEvent final : public VEXAEndReadEntitiesTaskEvent {
public:
    explicit IGES_ReadEndEvent(VEXAResult outcome, iges_scan_infoHandle list = {})
        : VEXAEndReadEntitiesTaskEvent(outcome), list_(std::move(list))
    {}

    const iges_scan_infoHandle& scanList() const { return list_; }
    /// The "Source File Scan Summary". It counts unsupported types as the printed table does.
    void GetFormattedDescription(VEXAOutputStream& out) const override;

private:
    iges_scan_infoHandle list_;
};
