#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXAPoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class iges_scan;

/// The parameters of one entity, by index; index 0 is the type number.
///
/// A delimiter inside a string counts as one between parameters, so what follows a string stands at
/// its IGES index plus getStringShift(). No index, however wild, reads outside the record.
class VEXAIGES_API iges_pd_record {
public:
    /// Sets *ok to 1 when the record could be opened, else to 0. A lenient record supplies the
    /// delimiter that the end of a line lacks.
    iges_pd_record(iges_scan& scan, int pdPointer, int lineCount, int de, int* ok, int lenient = 0);
    iges_pd_record(const iges_pd_record&) = delete;
    iges_pd_record& operator=(const iges_pd_record&) = delete;
    ~iges_pd_record();

    /// The whole record, with a parameter delimiter in place of its record delimiter.
    [[nodiscard]] std::string text() const;
    /// The highest valid index.
    [[nodiscard]] int parameterCount() const { return lastIndex_; }
    /// True when `count` is not negative and that many groups of `width` parameters, starting at
    /// `first`, lie in the record. Ask before a count from the file sizes a loop or an allocation.
    [[nodiscard]] bool holds(std::int64_t first, std::int64_t count, std::int64_t width = 1) const;
    /// True for a parameter that is blank or absent.
    [[nodiscard]] bool isEmpty(int index) const;

    /// These give 0, or the empty text, where there is no such value. Reals are always finite.
    [[nodiscard]] int getInt(int index) const
    {
        // Flags, forms and most counts are one digit, which the caller converts without a call.
        const std::string_view text = parameter(index);
        if (text.size() == 1 && text.front() >= '0' && text.front() <= '9')
            return text.front() - '0';
        return toLongerInteger(text);
    }
    [[nodiscard]] double getReal(int index) const;
    [[nodiscard]] VEXAPoint2D getPoint2(int first) const { return {getReal(first), getReal(first + 1)}; }
    [[nodiscard]] VEXAPoint3D getPoint3(int first) const
    {
        return {getReal(first), getReal(first + 1), getReal(first + 2)};
    }
    /// At most 255 characters of a Hollerith string.
    [[nodiscard]] std::string getString(int index) const;
    /// By how much the whole string at `index` shifts the parameters after it.
    [[nodiscard]] int getStringShift(int index) const;

    /// False, with the value 0, when the parameter is absent or no number. An empty parameter passes
    /// as a real and fails as an integer.
    [[nodiscard]] bool getInt(int index, int& value) const;
    [[nodiscard]] bool getReal(int index, double& value) const;
    /// The checking getReal over a run of parameters; true when all of them pass.
    [[nodiscard]] bool getReals(int first, std::span<double> values) const;

    /// True once a getter has met a real too large for a double, such as 1E400, which it gave as 0.
    /// The file's value is lost, so an entity that has read one is invalid. (An integer beyond an int
    /// is cut to +-INT_MAX, which every count and pointer refuses as it would any other too large.)
    [[nodiscard]] bool foundNumberTooLarge() const { return foundNumberTooLarge_; }
    /// True once a getter has met text where a number belongs: a real of which less than the whole
    /// parameter is a number, such as x, 1.2.3 or 1E, or an integer of which none is. The getter has
    /// read it as far as it is a number, 0 where none is; blanks around a number are no such text.
    [[nodiscard]] bool foundTextForNumber() const { return foundTextForNumber_; }

private:
    struct Buffers;
    /// Where a parameter lies: its first character and the delimiter after it, counted from `base_`.
    struct Bounds {
        std::uint32_t start;
        std::uint32_t end;
    };
    /// Room for the parameters of nearly every record, so that it takes none from the heap.
    static constexpr std::size_t kInlineParameters = 24;

    /// These three find the parameters, and tell whether the record could be read.
    [[nodiscard]] bool gather(iges_scan& scan, int first, int count, bool lenient);
    /// None when the record does not lie on ordinary lines.
    [[nodiscard]] std::optional<bool> findInPlace(iges_scan& scan, int first, int count);
    [[nodiscard]] bool findInText(iges_scan& scan, int first, int count, bool lenient);
    void addParameter(std::uint32_t start, std::uint32_t end);
    void growBounds();
    Buffers& buffers();

    /// Without its delimiter.
    [[nodiscard]] std::string_view parameter(std::int64_t index) const
    {
        if (index < 0 || index > lastIndex_)
            return {};
        const Bounds bounds = bounds_[index];
        return {base_ + bounds.start, bounds.end - bounds.start};
    }
    [[nodiscard]] std::string_view textFrom(int index) const;
    /// getInt of a parameter that is not a single digit.
    [[nodiscard]] int toLongerInteger(std::string_view text) const;
    /// The integer that a parameter begins with; none, noted, for text that begins with none.
    [[nodiscard]] std::optional<int> takeInteger(std::string_view text) const;
    /// For an integer parameter of which nothing could be taken.
    void noteUntakenInteger(std::string_view text) const;
    /// A value, and the number of characters that it was read from: 0 when no number stands there.
    struct Conversion {
        double value;
        std::size_t length;
    };
    /// Converts a parameter, reading whole words where the record's memory allows.
    [[nodiscard]] Conversion toReal(std::string_view text) const;
    /// The first step of toReal: a plain short decimal at once; none for any other text.
    [[nodiscard]] std::optional<double> shortDecimalInRecord(std::string_view text) const;
    /// The rest of getReal, which notes what it cannot take whole.
    [[nodiscard]] double toRarerReal(std::string_view text) const;
    /// For a real parameter of which a conversion took `taken` characters, fewer than all.
    void noteUntakenReal(std::string_view text, std::size_t taken) const;
    /// Whether the checking getReal passes such a parameter; notes it too.
    [[nodiscard]] bool passesUntaken(std::int64_t index, std::size_t taken) const;
    /// Whether a parameter is the lone "." that may end a record, and stands for 0 there.
    [[nodiscard]] bool isFinalPoint(std::string_view text) const;
    /// Whether the type number is `type`.
    [[nodiscard]] bool namesType(int type) const;

    /// The record's first line in the file, or its lines joined in `buffers_`.
    const char* base_ = nullptr;
    /// The bytes that may be read around the parameters, so that a short number can be converted by
    /// whole words.
    const char* readableStart_ = nullptr;
    const char* readableEnd_ = nullptr;
    /// Of the joined text, which ends with a delimiter; 0 while the record is read where it lies.
    std::size_t joinedSize_ = 0;
    /// In `inlineBounds_`, or in `buffers_`.
    Bounds* bounds_ = nullptr;
    std::size_t boundsCapacity_ = kInlineParameters;
    std::size_t parametersFound_ = 0;
    std::unique_ptr<Buffers> buffers_;
    int lastIndex_ = -1;
    char delimiter_;
    /// The getters are const, as they leave the parameters as they are; this notes what they met.
    mutable bool foundNumberTooLarge_ = false;
    mutable bool foundTextForNumber_ = false;
    std::array<Bounds, kInlineParameters> inlineBounds_;
};
