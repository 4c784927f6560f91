#pragma once

#include <span>
#include <unordered_set>
#include <vector>

namespace iges {

/// A list of entity types or DE numbers that the host has masked.
class Mask {
public:
    Mask() = default;
    explicit Mask(std::span<const int> values)
        : values_(values.begin(), values.end()), lookup_(values.begin(), values.end())
    {}

    /// As the host gave them.
    [[nodiscard]] const std::vector<int>& values() const { return values_; }
    [[nodiscard]] bool lists(int value) const { return !values_.empty() && lookup_.contains(value); }
    /// Whether the value is to be skipped, by the sense in `iges_options::ir_mask_inclusive`.
    [[nodiscard]] bool excludes(int value) const;

private:
    std::vector<int> values_;
    std::unordered_set<int> lookup_;
};

Mask& typeMask();
Mask& deMask();

} // namespace iges
