#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAValue.h"

#include <string_view>
#include <vector>

/// What a file says about itself, as keys and values in the order first set.
class VEXA_TOOLKIT_API VEXAFileHeader {
public:
    static constexpr const char* MODIFICATION_DATE = "Modification Date";
    static constexpr const char* FILE_NAME = "File Name";
    static constexpr const char* AUTHOR = "Author";
    static constexpr const char* ORGANIZATION = "Organization";
    static constexpr const char* SOURCE_SYSTEM = "Source System";
    static constexpr const char* VERSION = "Version";
    static constexpr const char* UNITS = "Units";
    static constexpr const char* TOLERANCE = "Tolerance";
    static constexpr const char* COMMENT = "Comment";
    static constexpr const char* CONFIGURATIONS_COUNT = "Configurations Count";
    /// "Part", "Assembly" or "Part+Assembly"; any other text leaves the kind open.
    static constexpr const char* DOCUMENT_TYPE = "Document Type";

    struct Entry {
        VEXAString key;
        VEXAValue value;
    };

    struct Configurations {
        std::vector<VEXAString> names;
        std::vector<VEXAString> descriptions;
    };

    /// Adds the entry, or replaces the value of the one with that key.
    void SetValue(std::string_view key, VEXAValue value);

    /// An empty value when there is no such entry.
    [[nodiscard]] VEXAValue GetValue(std::string_view key) const;

    [[nodiscard]] const std::vector<Entry>& GetEntries() const { return entries_; }

    void SetConfigurations(Configurations configurations) { configurations_ = std::move(configurations); }
    [[nodiscard]] const Configurations& GetConfigurations() const { return configurations_; }

private:
    std::vector<Entry> entries_;
    Configurations configurations_;
};
