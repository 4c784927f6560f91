#pragma once

#include "PrivateInterfaces/OutputFile.h"
#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"

#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

namespace iges {

/// A pointer parameter; see required() and optional().
struct Pointer {
    iges_base_entity* target;
    bool required;
};

/// A pointer without which the entity makes no sense: if its target is null or cannot be written,
/// neither is the entity.
template <class T>
[[nodiscard]] Pointer required(const VEXAHandle<T>& target)
{
    return {target.get(), true};
}

/// A pointer that is 0 when its target is null or cannot be written.
template <class T>
[[nodiscard]] Pointer optional(const VEXAHandle<T>& target)
{
    return {target.get(), false};
}

/// Collects the parameters of one entity, each after a comma, in the shared output buffer. Writers
/// nest: the target of a pointer is written on the spot, behind the text of the entity that points.
class ParameterWriter {
public:
    /// Starts the text with the type number.
    ParameterWriter(FILE* directory, FILE* parameters, int type);
    ParameterWriter(const ParameterWriter&) = delete;
    ParameterWriter& operator=(const ParameterWriter&) = delete;
    /// Gives this entity's part of the buffer back.
    ~ParameterWriter();

    /// False outside the writing of a file, when no writer may be made.
    [[nodiscard]] static bool fileIsOpen();

    // Inline: an entity has many of these.
    ParameterWriter& operator<<(int value)
    {
        appendInteger(text_ += ',', value);
        return *this;
    }
    ParameterWriter& operator<<(std::size_t count) { return *this << static_cast<int>(count); }
    ParameterWriter& operator<<(double value)
    {
        appendReal(text_ += ',', value);
        return *this;
    }
    ParameterWriter& operator<<(std::span<const double> values);
    ParameterWriter& operator<<(const VEXAPoint2D& point) { return *this << point.x() << point.y(); }
    ParameterWriter& operator<<(const VEXAPoint3D& point)
    {
        return *this << point.x() << point.y() << point.z();
    }
    ParameterWriter& operator<<(const iges_genpoint2& point) { return *this << point.coordinates(); }
    ParameterWriter& operator<<(const iges_genpoint3& point) { return *this << point.coordinates(); }
    /// A Hollerith string.
    ParameterWriter& operator<<(std::string_view text);
    ParameterWriter& operator<<(Pointer pointer);
    /// DE numbers from writeAll, without their count.
    ParameterWriter& operator<<(const std::vector<int>& pointers);
    /// One parameter in a format of the caller's.
    ParameterWriter& verbatim(std::string_view parameter);

    /// Writes another entity unless it is in this file already, and adds no parameter. Gives its DE
    /// number, or 0 when it is null or does not stand in this file afterwards.
    int write(iges_base_entity* entity);
    /// The same, and reports an entity whose writer fails.
    int writeOrReport(iges_base_entity* entity);
    /// The DE numbers of those of the entities that could be written; the others are reported.
    template <class Handles>
    [[nodiscard]] std::vector<int> writeAll(const Handles& entities)
    {
        std::vector<int> pointers;
        for (const auto& entity : entities)
            if (const int de = writeOrReport(entity.get()))
                pointers.push_back(de);
        return pointers;
    }

    /// Gives the entity up: nothing of it is written, and its writer answers 0.
    void fail() { failed_ = true; }
    /// Closes the text and writes its PD lines, unless the entity was given up.
    [[nodiscard]] bool finish(int& pdPointer, int& lineCount);

private:
    FILE* directory_;
    FILE* parameters_;
    TextBuffer& text_;  ///< The shared buffer.
    std::size_t start_; ///< Where this entity's text begins in it.
    bool failed_ = false;
};

} // namespace iges
