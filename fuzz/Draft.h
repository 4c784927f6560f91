#pragma once

#include "support/IgesFile.h"

namespace fuzz {

/// An IGES file taken apart into its values, so that they can change without a care for columns,
/// sequence numbers and line counts.
struct Draft {
    struct Record {
        Entry entry;
        std::vector<std::string> parameters; ///< Never empty: the first is the type.
    };

    /// Takes what it can from any bytes, and drops the rest.
    explicit Draft(std::string_view text);

    /// A file with a sound frame around whatever the values are.
    [[nodiscard]] IgesFile file() const;

    std::vector<std::string> options; ///< Those lines of the Start section that choose one.
    std::vector<std::string> globals;
    std::vector<Record> records; ///< The one at index i has the DE pointer 2 i + 1.
};

/// The integer at the start of a field, or 0.
[[nodiscard]] int integerIn(std::string_view field);

} // namespace fuzz
