#pragma once

#include "entities/AnnotationEntity.h"
#include "entities/iges_genpoint.h"

#include <optional>
#include <string>
#include <vector>

class iges_generalnote_212;
class iges_generaltext;
using iges_generalnote_212Handle = VEXAHandle<iges_generalnote_212>;
using iges_generaltextHandle = VEXAHandle<iges_generaltext>;

/// One text string of a note. Angles are in radians.
class VEXAIGES_API iges_generaltext final : public VEXAReferenceCount {
public:
    iges_generaltext() = default;
    /// Copies the text, which may be null.
    iges_generaltext(int count, double boxWidth, double boxHeight, int fontCode, double slant,
                     double rotation, int mirror, int internalTextFlag, const iges_genpoint3& start,
                     const char* text);
    /// The count of a copy that has a text is the length of that text.
    iges_generaltext(const iges_generaltext& other) : VEXAReferenceCount(other) { *this = other; }
    iges_generaltext& operator=(const iges_generaltext& other);

    /// Texts are compared by address, so a string with a text equals only itself.
    bool operator==(const iges_generaltext& other) const;

    [[nodiscard]] int getNumChar() const { return count_; }
    [[nodiscard]] double getBoxWidth() const { return layout_.box_width; }
    [[nodiscard]] double getBoxHeight() const { return layout_.box_height; }
    [[nodiscard]] int getFontCode() const { return layout_.font_code; }
    [[nodiscard]] double getSlantAngle() const { return layout_.slant; }
    [[nodiscard]] double getRotAngle() const { return layout_.rotation; }
    [[nodiscard]] int getMirrorFlag() const { return layout_.mirror; }
    [[nodiscard]] int getIntTextFlag() const { return layout_.internal_text_flag; }
    [[nodiscard]] iges_genpoint3 getStartPoint() const { return {layout_.x, layout_.y, layout_.z}; }
    [[nodiscard]] const char* getText() const { return text_ ? text_->c_str() : nullptr; }

    /// These do nothing: a note is moved by its matrix, and is never written.
    void apply(const iges_xform_124&) {}
    void apply() {}
    void write_to_iges_file(FILE*, FILE*) {}

private:
    struct Layout {
        double box_width = 0.0;
        double box_height = 0.0;
        int font_code = 1;
        double slant = 0.0;
        double rotation = 0.0;
        int mirror = 0;
        int internal_text_flag = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        bool operator==(const Layout&) const = default;
    };

    int count_ = 0;
    Layout layout_;
    std::optional<std::string> text_;
};

/// A general note: text strings, each with its own box and start point.
class VEXAIGES_API iges_generalnote_212 final
    : public iges::EntityOf<iges_generalnote_212, iges::AnnotationEntity, iges::EntityType::GeneralNote> {
public:
    iges_generalnote_212() = default;
    /// Always valid. A value that the file leaves empty is 0, also a font code or a slant angle. A
    /// text keeps its first 255 characters.
    iges_generalnote_212(int de, iges_scan& scan);

    /// The same strings, matrix and colour under a fresh directory entry.
    [[nodiscard]] iges_generalnote_212Handle make_copy() const;

    [[nodiscard]] int getNumTextStr() const { return static_cast<int>(strings_.size()); }
    /// Counts from 0. A default string out of range.
    [[nodiscard]] iges_generaltext getTextString(int index) const;
    [[nodiscard]] iges_generaltext operator[](int index) const { return getTextString(index); }

private:
    std::vector<iges_generaltext> strings_;
};
