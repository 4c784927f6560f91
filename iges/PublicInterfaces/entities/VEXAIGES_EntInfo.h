#pragma once

#include "entities/AnnotationStorage.h"
#include "file/Export.h"

#include <array>

/// The colour definition of an annotation. Components are in percent, 0 to 100; -1 by default.
class VEXAIGES_API VEXAIGES_ColorInfo {
public:
    VEXAIGES_ColorInfo() = default;
    /// `rgb` holds three values. A null or empty name gives none.
    explicit VEXAIGES_ColorInfo(const double* rgb, const char* name = nullptr);

    double GetRedComponent() const { return rgb_[0]; }
    double GetGreenComponent() const { return rgb_[1]; }
    double GetBlueComponent() const { return rgb_[2]; }
    const unsigned short* GetColorName() const { return name_.data(); }

private:
    std::array<double, 3> rgb_{-1.0, -1.0, -1.0};
    iges::WideText name_;
};

/// The 4 x 4 matrix that places an annotation; column 3 is the translation. A default one is not
/// the identity: all but element (3, 3) are 0.
class VEXAIGES_API VEXAIGES_TransformEnt {
public:
    VEXAIGES_TransformEnt() = default;
    explicit VEXAIGES_TransformEnt(const double rows[3][4]);
    VEXAIGES_TransformEnt(const VEXAIGES_TransformEnt&) = default;
    /// Takes the first three rows and keeps its own form number.
    VEXAIGES_TransformEnt& operator=(const VEXAIGES_TransformEnt& other);
    virtual ~VEXAIGES_TransformEnt() = default;

    /// Row and column run from 0 to 3.
    double getElement(int row, int column) const { return rows_[row][column]; }
    void setElement(int row, int column, double value) { rows_[row][column] = value; }
    /// -1 until it is set.
    int getFormId() const { return form_; }
    void setFormId(int form) { form_ = form; }

private:
    using Row = std::array<double, 4>;
    static constexpr Row kLastRow{0.0, 0.0, 0.0, 1.0};

    std::array<Row, 4> rows_{Row{}, Row{}, Row{}, kLastRow};
    int form_ = -1;
};

/// What every annotation record holds: the directory entry of its entity. `getEntityId` tells
/// which derived record it is.
///
/// A record owns all that its getters point to. Copies and assignments are deep, but leave out the
/// transformation and the colour record. `==` compares numbers by value, and texts, lists and parts
/// by address, so a record that holds any of these is not equal to its copy.
class VEXAIGES_API VEXAIGES_EntInfo {
public:
    /// An IGES colour number, 0 to 8.
    using VEXAIGES_Color = int;

    VEXAIGES_EntInfo() = default;
    VEXAIGES_EntInfo(int entity_id, short form, int directory_entry, int level, int blank_status,
                     short subordinate_status, short use_flag, const char* label, VEXAIGES_Color color,
                     int line_font, int line_weight);
    VEXAIGES_EntInfo(const VEXAIGES_EntInfo&) = default;
    VEXAIGES_EntInfo& operator=(const VEXAIGES_EntInfo&) = default;
    virtual ~VEXAIGES_EntInfo();

    bool operator==(const VEXAIGES_EntInfo&) const = default;

    int getEntityId() const { return entity_id_; }
    short getFormId() const { return form_; }
    int getDirectoryEntry() const { return directory_entry_; }
    int getLevel() const { return level_; }
    int getBlankStatus() const { return blank_status_; }
    short getSubordEntStatus() const { return subordinate_status_; }
    short getEntityUseFlag() const { return use_flag_; }
    /// Null when the entity has no label.
    const unsigned short* getEntityLabel() const { return label_.data(); }
    /// 0 when the colour comes from a colour definition; see `getRGBColor`.
    VEXAIGES_Color getColorNumber() const { return color_; }
    int getLineFont() const { return line_font_; }
    int getLineWeight() const { return line_weight_; }

    /// Null when the entity has no matrix.
    VEXAIGES_TransformEnt* getTransform() const { return transform_.get(); }
    /// Null unless the entity's colour is a colour definition.
    VEXAIGES_ColorInfo* getRGBColor() const { return rgb_color_.get(); }
    /// These two take ownership of an object made with `new`.
    void setTransform(VEXAIGES_TransformEnt* transform) { transform_.reset(transform); }
    void setOtherColor(VEXAIGES_ColorInfo* color) { rgb_color_.reset(color); }

private:
    int entity_id_ = 0;
    short form_ = 0;
    int directory_entry_ = 0;
    int level_ = 0;
    int blank_status_ = 0;
    short subordinate_status_ = 0;
    short use_flag_ = 0;
    iges::WideText label_;
    VEXAIGES_Color color_ = 0;
    int line_font_ = 0;
    int line_weight_ = 0;
    iges::Attachment<VEXAIGES_TransformEnt> transform_;
    iges::Attachment<VEXAIGES_ColorInfo> rgb_color_;
};

namespace iges {

/// A record that adds `Values` to the common part. It is built from the eleven common values
/// followed by its own `Parameters`. Arrays and texts are copied; parts, made with `new`, pass into
/// the record's ownership.
template <class Values, class... Parameters>
class VEXAIGES_API AnnotationRecord : public VEXAIGES_EntInfo {
public:
    AnnotationRecord() = default;
    AnnotationRecord(int entity_id, short form, int directory_entry, int level, int blank_status,
                     short subordinate_status, short use_flag, const char* label, VEXAIGES_Color color,
                     int line_font, int line_weight, Parameters... own)
        : VEXAIGES_EntInfo(entity_id, form, directory_entry, level, blank_status, subordinate_status,
                           use_flag, label, color, line_font, line_weight),
          values_{own...}
    {}

    bool operator==(const AnnotationRecord&) const = default;

protected:
    Values values_;
};

} // namespace iges
