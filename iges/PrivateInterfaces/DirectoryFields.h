#pragma once

#include "PrivateInterfaces/TextFields.h"
#include "file/iges_scan.h"
#include "toolkit/base/EightCharacters.h"

#include <array>
#include <cstring>

namespace iges {

inline constexpr int kDirectoryFieldWidth = 8;

/// The fields of a directory entry that are read, by their numbers in the IGES standard.
struct DirectoryField {
    enum Number : int {
        Type = 1,
        ParameterData = 2,
        LineFont = 4,
        Level = 5,
        View = 6,
        Matrix = 7,
        Status = 9,
        LineWeight = 12,
        Color = 13,
        ParameterLineCount = 14,
        Form = 15,
        Label = 18,
    };
};

/// The number in the text of a field, as `toInteger` reads it.
[[nodiscard, gnu::always_inline]] inline int fieldNumber(std::string_view text)
{
    if (text.size() == kDirectoryFieldWidth) [[likely]] {
        if (const auto number = vexa::EightCharacters(text.data()).blankPaddedNumber()) [[likely]]
            return static_cast<int>(*number);
    }
    return toInteger(text);
}

[[nodiscard, gnu::always_inline]] inline int directoryNumber(const iges_scan& scan, int de,
                                                             DirectoryField::Number field)
{
    return fieldNumber(scan.directoryField(de, field));
}

#ifdef __SSE2__
namespace detail {

/// Whether each field of eight characters, one to a bit of the masks from its first character on, is
/// what `EightCharacters::blankPaddedNumber` takes: each character a blank or a digit, and the blanks,
/// if any, before the digits. The shift must not carry from one field to the next.
[[gnu::always_inline]] inline bool areBlankPaddedFields(unsigned digits, unsigned blanks, unsigned every)
{
    constexpr unsigned withinFields = 0xfefe'fefe;
    return (digits | blanks) == every && ((digits << 1) & blanks & withinFields & every) == 0;
}

/// Bit i is set where character i is a digit.
[[gnu::always_inline]] inline unsigned digitMask(__m128i bytes)
{
    // A digit less '0' is at most 9; any other character, less '0', wraps round to more.
    const __m128i aboveNine = _mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), _mm_set1_epi8(9));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(aboveNine, _mm_setzero_si128())));
}

[[gnu::always_inline]] inline unsigned blankMask(__m128i bytes)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
}

/// The two fields of 16 checked characters as four groups of four digits, one to a 32-bit lane, the
/// first the most significant. Blanks, less '0', stop at 0. Digit by digit, then in pairs and fours.
[[gnu::always_inline]] inline __m128i fourDigitGroups(__m128i bytes)
{
    const __m128i values = _mm_subs_epu8(bytes, _mm_set1_epi8('0'));
    const __m128i tens = _mm_set1_epi32(0x0001'000a);
    const __m128i pairs =
        _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(values, _mm_setzero_si128()), tens),
                        _mm_madd_epi16(_mm_unpackhi_epi8(values, _mm_setzero_si128()), tens));
    return _mm_madd_epi16(pairs, _mm_set1_epi32(0x0001'0064));
}

/// Joins the groups of four digits in pairs: one field's number to a 32-bit lane.
[[gnu::always_inline]] inline __m128i fieldNumbers(__m128i first, __m128i second)
{
    return _mm_madd_epi16(_mm_packs_epi32(first, second), _mm_set1_epi32(0x0001'2710));
}

} // namespace detail
#endif

/// Two neighbouring fields, the 16 characters at `text`, as two `EightCharacters::blankPaddedNumber`;
/// nothing unless both are such numbers. An entity needs eight numbers of its entry, which lie in
/// pairs; where the processor has 16-byte vectors, both of a pair cost about what one costs alone.
[[nodiscard, gnu::always_inline]] inline std::optional<std::array<int, 2>>
blankPaddedNumbers(const char* text)
{
#ifdef __SSE2__
    __m128i bytes;
    std::memcpy(&bytes, text, sizeof bytes);
    if (!detail::areBlankPaddedFields(detail::digitMask(bytes), detail::blankMask(bytes), 0xffff))
        return std::nullopt;
    const __m128i groups = detail::fourDigitGroups(bytes);
    const __m128i numbers = detail::fieldNumbers(groups, groups);
    return std::array{_mm_cvtsi128_si32(numbers), _mm_cvtsi128_si32(_mm_srli_si128(numbers, 4))};
#else
    const auto first = vexa::EightCharacters(text).blankPaddedNumber();
    const auto second = vexa::EightCharacters(text + kDirectoryFieldWidth).blankPaddedNumber();
    if (!first || !second)
        return std::nullopt;
    return std::array{static_cast<int>(*first), static_cast<int>(*second)};
#endif
}

/// Four neighbouring fields, the 32 characters at `text`, as `blankPaddedNumbers` gives them in pairs;
/// nothing unless all four are such numbers. The two pairs share the checks and the last steps.
[[nodiscard, gnu::always_inline]] inline std::optional<std::array<int, 4>>
blankPaddedNumbers4(const char* text)
{
#ifdef __SSE2__
    __m128i first;
    __m128i second;
    std::memcpy(&first, text, sizeof first);
    std::memcpy(&second, text + sizeof first, sizeof second);
    const unsigned digits = detail::digitMask(first) | detail::digitMask(second) << 16;
    const unsigned blanks = detail::blankMask(first) | detail::blankMask(second) << 16;
    if (!detail::areBlankPaddedFields(digits, blanks, 0xffff'ffff))
        return std::nullopt;
    const __m128i numbers =
        detail::fieldNumbers(detail::fourDigitGroups(first), detail::fourDigitGroups(second));
    std::array<int, 4> values;
    std::memcpy(values.data(), &numbers, sizeof numbers);
    return values;
#else
    const auto first = blankPaddedNumbers(text);
    const auto second = blankPaddedNumbers(text + 2 * kDirectoryFieldWidth);
    if (!first || !second)
        return std::nullopt;
    return std::array{(*first)[0], (*first)[1], (*second)[0], (*second)[1]};
#endif
}

/// The fields of one entry, as `iges_scan::directoryField` and `directoryNumber` give them. An entry
/// whose two lines are whole, as nearly all are, has its bounds checked once.
class DirectoryEntry {
public:
    DirectoryEntry(const iges_scan& scan, int de)
        : DirectoryEntry(scan, de, scan.lineOffset(iges_scan::Directory, de))
    {}

    /// For a caller that knows where the entry's first line starts in `scan.text()`.
    DirectoryEntry(const iges_scan& scan, int de, std::size_t offset) : scan_(scan), de_(de)
    {
        const std::size_t stride = scan.lineStride();
        if (de >= 1 && de < scan.section_line_count(iges_scan::Directory)) {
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

    /// `number` of a field and of the next, which must be on the same line.
    [[nodiscard, gnu::always_inline]] std::array<int, 2> numbers(DirectoryField::Number first) const
    {
        const auto second = static_cast<DirectoryField::Number>(first + 1);
        if (lines_[0]) [[likely]] {
            if (const auto both = blankPaddedNumbers(start(first))) [[likely]]
                return *both;
        }
        return {number(first), number(second)};
    }

    /// `number` of a field and of the three after it, which must be on the same line.
    [[nodiscard, gnu::always_inline]] std::array<int, 4> fourNumbers(DirectoryField::Number first) const
    {
        if (lines_[0]) [[likely]] {
            if (const auto all = blankPaddedNumbers4(start(first))) [[likely]]
                return *all;
        }
        const auto [a, b] = numbers(first);
        const auto [c, d] = numbers(static_cast<DirectoryField::Number>(first + 2));
        return {a, b, c, d};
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
