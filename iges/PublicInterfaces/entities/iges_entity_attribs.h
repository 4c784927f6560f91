#pragma once

#include "file/Export.h"

#include <array>
#include <string>

/// The display attributes of one entity, as a plain value.
class VEXAIGES_API iges_entity_attribs {
public:
    /// The IGES colour numbers, and `CustomColor` for a colour definition entity.
    enum IGES_COLOR : int { NoColor = 0, Black, Red, Green, Blue, Yellow, Magenta, Cyan, White, CustomColor };

    const char* getLabel() const { return label_.data(); }
    /// Keeps the first 8 characters.
    void setLabel(const char* label);

    int getDEPtr() const { return de_; }
    void setDE(int de) { de_ = de; }
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    bool getVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool getIsGroup() const { return isGroup_; }
    void setIsGroup(bool isGroup) { isGroup_ = isGroup; }

    /// 0 unless one of the patterns 1 to 5 is stored.
    int getLineFont() const;
    void setLineFont(int pattern) { lineFont_ = pattern; }

    int getLineWeight() const { return lineWeight_; }
    /// Also raises the write header's number of gradations to `weight`. Any thread may call it.
    void setLineWeight(int weight);
    /// Raises the write header's number of gradations to `weight`, as setting that weight does. Any
    /// thread may call it.
    static void raiseHeaderLineWeight(int weight);

    IGES_COLOR getColor() const { return color_; }
    /// Replaces the stored triple: by the colour's own for 1 to 8, otherwise by (-1, -1, -1).
    void setColor(IGES_COLOR color);
    /// Components run from 0 to 1. The colour becomes 1 to 8 on an exact match, `NoColor` when a
    /// component is out of range, and otherwise `CustomColor`.
    void setColorAsRGB(double red, double green, double blue);
    /// (-1, -1, -1) when there is no colour.
    void getColorAsRGB(double& red, double& green, double& blue) const;

private:
    std::array<char, 9> label_{};
    bool visible_ = true;
    bool isGroup_ = false;
    int de_ = 0;
    int level_ = 0;
    int lineFont_ = 0;
    int lineWeight_ = 0;
    IGES_COLOR color_ = NoColor;
    std::array<double, 3> rgb_{-1.0, -1.0, -1.0};
};
