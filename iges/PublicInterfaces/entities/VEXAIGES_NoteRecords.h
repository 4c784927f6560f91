#pragma once

#include "entities/VEXAIGES_EntInfo.h"

// The records of notes, leaders and witness lines, which stand alone or inside a dimension.

/// One text string of a note. Angles are in radians.
class VEXAIGES_API VEXAIGES_GeneralText {
public:
    VEXAIGES_GeneralText() = default;
    /// `count` is not used: the number of characters is the length of `text`.
    VEXAIGES_GeneralText(int count, double box_width, double box_height, int font_code, double slant,
                         double rotation, int mirror, int internal_text_flag, double start_x, double start_y,
                         double z_depth, const char* text);

    bool operator==(const VEXAIGES_GeneralText&) const = default;

    int getNumChar() const { return text_.length(); }
    double getBoxWidth() const { return box_width_; }
    double getBoxHeight() const { return box_height_; }
    int getFontCode() const { return font_code_; }
    double getSlantAngle() const { return slant_; }
    double getRotAngle() const { return rotation_; }
    int getMirrorFlag() const { return mirror_; }
    int getIntTextFlag() const { return internal_text_flag_; }
    double getStartX() const { return start_x_; }
    double getStartY() const { return start_y_; }
    double getZdepth() const { return z_depth_; }
    const unsigned short* getText() const { return text_.data(); }

private:
    double box_width_ = 0.0;
    double box_height_ = 0.0;
    int font_code_ = 1;
    double slant_ = 0.0;
    double rotation_ = 0.0;
    int mirror_ = 0;
    int internal_text_flag_ = 0;
    double start_x_ = 0.0;
    double start_y_ = 0.0;
    double z_depth_ = 0.0;
    iges::WideText text_;
};

namespace iges {

struct VEXAIGES_API NoteValues {
    NoteValues() = default;
    NoteValues(int string_count, int size, const VEXAIGES_GeneralText* texts)
        : string_count(string_count), size(size), texts(size, texts)
    {}
    bool operator==(const NoteValues&) const = default;

    int string_count = -1;
    int size = -1;
    OwnedArray<VEXAIGES_GeneralText> texts;
};

struct VEXAIGES_API LeaderValues {
    LeaderValues() = default;
    LeaderValues(int segment_count, double arrow_height, double arrow_width, double z_depth, double head_x,
                 double head_y, int size, const double* tails)
        : segment_count(segment_count), arrow_height(arrow_height), arrow_width(arrow_width),
          z_depth(z_depth), head_x(head_x), head_y(head_y), size(size), tails(size, tails)
    {}
    bool operator==(const LeaderValues&) const = default;

    int segment_count = -1;
    double arrow_height = -1.0;
    double arrow_width = -1.0;
    double z_depth = -1.0;
    double head_x = -1.0;
    double head_y = -1.0;
    int size = -1;
    OwnedArray<double> tails;
};

struct VEXAIGES_API WitnessLineValues {
    WitnessLineValues() = default;
    WitnessLineValues(int interpretation, double z_displacement, int size, const double* coordinates)
        : interpretation(interpretation), z_displacement(z_displacement), size(size),
          coordinates(size, coordinates)
    {}
    bool operator==(const WitnessLineValues&) const = default;

    int interpretation = -1;
    double z_displacement = -1.0;
    int size = -1;
    OwnedArray<double> coordinates;
};

} // namespace iges

/// A general note 212. Built from the common values, the number of text strings, the size of the
/// array and the array.
class VEXAIGES_API VEXAIGES_GeneralNoteEnt
    : public iges::AnnotationRecord<iges::NoteValues, int, int, const VEXAIGES_GeneralText*> {
public:
    using AnnotationRecord::AnnotationRecord;

    int getNumTextStrings() const { return values_.string_count; }
    int getArraySize() const { return values_.size; }
    /// A copy of text `index`, from 0; a default text out of range.
    VEXAIGES_GeneralText getText(int index) const
    {
        return values_.texts.has(index) ? values_.texts.data()[index] : VEXAIGES_GeneralText();
    }
};

/// A leader 214. Built from the common values, the number of segments, the arrow's height and
/// width, the depth, the head's x and y, the number of doubles in the list of tails and that list.
class VEXAIGES_API VEXAIGES_LeaderEnt
    : public iges::AnnotationRecord<iges::LeaderValues, int, double, double, double, double, double, int,
                                    const double*> {
public:
    using AnnotationRecord::AnnotationRecord;

    int getNumSeg() const { return values_.segment_count; }
    double getArrowHeight() const { return values_.arrow_height; }
    double getArrowWidth() const { return values_.arrow_width; }
    double getZdepth() const { return values_.z_depth; }
    double getArrowHdXcoord() const { return values_.head_x; }
    double getArrowHdYcoord() const { return values_.head_y; }
    /// The number of doubles in the list of tails, which holds x and y of each segment's tail.
    int getArraySize() const { return values_.size; }
    const double* getTailCoordinatePairList() const { return values_.tails.data(); }
};

/// A witness line (106, form 40). Built from the common values, the interpretation flag, the
/// depth, the number of doubles in the list of coordinates and that list.
class VEXAIGES_API VEXAIGES_WitnessLineEnt
    : public iges::AnnotationRecord<iges::WitnessLineValues, int, double, int, const double*> {
public:
    using AnnotationRecord::AnnotationRecord;

    int getIntepretationFlag() const { return values_.interpretation; }
    double getZdisplacement() const { return values_.z_displacement; }
    /// The number of doubles in the list, which holds x and y of each point.
    int getArraySize() const { return values_.size; }
    const double* getcoordList() const { return values_.coordinates.data(); }
};
