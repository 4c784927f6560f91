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
        if (const auto number = vexa::EightCharacters(text.data()).blankPaddedNumber()) [[likely]]
            return static_cast<int>(*number);
    }
    return toInteger(text);
}

/// The fields of one entry, as `iges_scan::directoryField` and `directoryNumber` give them. An entry
/// whose two lines are whole, as nearly all are, has its bounds checked once.
class DirectoryEntry {
public:
    DirectoryEntry(const iges_scan& scan, int de) : scan_(scan), de_(de)
    {
        const std::size_t stride = scan.lineStride();
        if (de >= 1 && de < scan.section_line_count(iges_scan::Directory)) {
            const std::size_t offset = scan.lineOffset(iges_scan::Directory, de);
            if (const std::string_view lines = scan.bytesAt(offset, stride + iges_scan::lineWidth);
                lines.size() == stride + iges_scan::lineWidth) {
                lines_[0] = lines.data();
                lines_[1] = lines.data() + stride;
            }
        }
    }

    [[nodiscard, gnu::always_inline]] std::string_view field(DirectoryField::Number number) const
    {
        if (!lines_[0]) [[unlikely]]
            return scan_.directoryField(de_, number);
        return {start(number), kDirectoryFieldWidth};
    }

    [[nodiscard, gnu::always_inline]] int number(DirectoryField::Number number) const
    {
        if (lines_[0]) [[likely]] {
            if (const auto value = vexa::EightCharacters(start(number)).blankPaddedNumber()) [[likely]]
                return static_cast<int>(*value);
        }
        return toInteger(field(number));
    }

private:
    static constexpr int kFieldsPerLine = 10;

    [[nodiscard]] const char* start(DirectoryField::Number number) const
    {
        const std::ptrdiff_t index = number - 1;
        return lines_[index / kFieldsPerLine] + index % kFieldsPerLine * kDirectoryFieldWidth;
    }

    const iges_scan& scan_;
    int de_;
    const char* lines_[2] = {};
};

} // namespace iges
