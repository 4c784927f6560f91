#pragma once

#include "entities/Collection.h"

class iges_associate_402;
using iges_associate_402Handle = VEXAHandle<iges_associate_402>;

/// A group: the associativity instance of form 1, 7, 14, 15 or 16.
class VEXAIGES_API iges_associate_402 final
    : public iges::EntityOf<iges_associate_402, iges::Collection, iges::EntityType::Associativity> {
public:
    /// Invalid until it has a member. The caller sets the form.
    iges_associate_402() = default;
    /// Takes the members that the read settings allow, and is invalid without any. A root group
    /// leaves out what is placed already, and reports that as lost when it has a matrix of its own.
    /// Groups in groups need the read processor "KORA".
    iges_associate_402(int de, iges_scan& scan);

    /// Writes no back pointers.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// Shares the members, and keeps the directory entry.
    [[nodiscard]] iges_entityHandle copy() const override { return clone(); }

    void addEntity(iges_entityHandle member);
    /// True for a group that was read as a member of another.
    [[nodiscard]] bool GetIsChild() const { return is_child_; }
    void SetIsChild(bool isChild) { is_child_ = isChild; }

private:
    void read_and_take(int de, iges_scan& scan);
    [[nodiscard]] bool wants(const iges_entityHandle& member) const;

    bool is_child_ = false;
};
