/*
 * Holds the display attributes of an entity and keeps its colour number and RGB values in step.
 * Setting the number looks up its RGB, and setting RGB picks a number, so the later call decides.
 * Components run from 0 to 1 here, and -1 stands for no colour. Setting a line weight can also
 * raise the weight in the shared write header.
 */
#include "entities/iges_entity_attribs.h"

#include "PrivateInterfaces/TextFields.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "toolkit/base/VEXAMutex.h"

namespace {

using Rgb = std::array<double, 3>;

constexpr int kLastLineFont = 5;
constexpr Rgb kNoRgb{-1, -1, -1};
/// Black to white, in the order of their colour numbers.
constexpr std::array<Rgb, 8> kNumberedColors{
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};

Rgb rgbOfNumber(int color)
{
    const bool isNumbered = color >= iges_entity_attribs::Black && color <= iges_entity_attribs::White;
    return isNumbered ? kNumberedColors[static_cast<std::size_t>(color - iges_entity_attribs::Black)]
                      : kNoRgb;
}

} // namespace

void iges_entity_attribs::setLabel(const char* label)
{
    decltype(label_) kept{};
    // At most one character less than the buffer is copied, so the zeroed last one ends a text
    // that is cut short.
    iges::orEmpty(label).copy(kept.data(), kept.size() - 1);
    label_ = kept;
}

int iges_entity_attribs::getLineFont() const
{
    return lineFont_ >= 0 && lineFont_ <= kLastLineFont ? lineFont_ : 0;
}

void iges_entity_attribs::setLineWeight(int weight)
{
    lineWeight_ = weight;
    raiseHeaderLineWeight(weight);
}

void iges_entity_attribs::raiseHeaderLineWeight(int weight)
{
    if (weight <= 0)
        return;
    static VEXAMutex headerMutex;
    // The lock covers both the comparison and the change, so a smaller weight from another thread
    // cannot replace a larger one.
    const VEXAMutex::LockGuard_t guard(headerMutex);
    if (iges::writeHeader().GetLineWeight() < weight)
        iges::writeHeader().SetLineWeight(weight);
}

void iges_entity_attribs::setColor(IGES_COLOR color)
{
    color_ = color;
    rgb_ = rgbOfNumber(color);
}

void iges_entity_attribs::setColorAsRGB(double red, double green, double blue)
{
    rgb_ = {red, green, blue};
    // Only an exact match gets a number: {1, 1, 0} becomes Black + 4, {0.5, 0.5, 0.5} CustomColor
    // and {1.2, 0, 0} NoColor.
    const auto numbered = std::find(kNumberedColors.begin(), kNumberedColors.end(), rgb_);
    if (numbered != kNumberedColors.end())
        color_ = static_cast<IGES_COLOR>(Black + (numbered - kNumberedColors.begin()));
    else if (std::all_of(rgb_.begin(), rgb_.end(), [](double part) { return part >= 0 && part <= 1; }))
        color_ = CustomColor;
    else
        color_ = NoColor;
}

void iges_entity_attribs::getColorAsRGB(double& red, double& green, double& blue) const
{
    const Rgb rgb = color_ == CustomColor ? rgb_ : rgbOfNumber(color_);
    red = rgb[0];
    green = rgb[1];
    blue = rgb[2];
}
