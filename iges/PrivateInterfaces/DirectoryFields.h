#pragma once

#include "PrivateInterfaces/TextFields.h"
#include "file/iges_scan.h"
#include "toolkit/base/EightCharacters.h"

namespace iges {

inline constexpr int kDirectoryFieldWidth = 8;

/// The fields of a directory entry that are read, by their numbers in the IGES standard.
struct DirectoryField {
    enum Number : int {
        Type = 1,
        ParameterData = 2,
        LineFont = 4,
        Level = 5,
        Matrix = 7,
        Status = 9,
        LineWeight = 12,
        Color = 13,
        ParameterLineCount = 14,
        Form = 15,
        Label = 18,
    };
};

[[nodiscard, gnu::always_inline]] inline int directoryNumber(const iges_scan& scan, int de,
                                                             DirectoryField::Number field)
{
    const std::string_view text = scan.directoryField(de, field);
    if (text.size() == kDirectoryFieldWidth) [[likely]] {
        if (const vexa::EightCharacters characters(text.data()); characters.areBlanksThenDigits()) [[likely]]
            return static_cast<int>(characters.value());
    }
    return toInteger(text);
}

} // namespace iges
