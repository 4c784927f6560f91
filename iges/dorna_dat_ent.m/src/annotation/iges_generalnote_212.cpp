/*
 * Reads the text strings of a general note from its parameter record and answers them by index.
 * The record holds a count and then a group of parameters for each string; readString turns a
 * group into an iges_generaltext, and the constructor steps from group to group. After reading,
 * the note is marked valid, and an independent one becomes a root.
 */
#include "entities/iges_generalnote_212.h"

#include "PrivateInterfaces/ListAccess.h"
#include "file/iges_scan.h"

namespace {

constexpr int kStringWidth = 12;
constexpr int kTextOffset = 11;

/// The string's first parameter is a count of characters, which the text itself overrules.
iges_generaltext readString(const iges_pd_record& in, int at)
{
    const std::string text = in.getString(at + kTextOffset);
    return {static_cast<int>(text.size()),
            in.getReal(at + 1),
            in.getReal(at + 2),
            in.getInt(at + 3),
            in.getReal(at + 4),
            in.getReal(at + 5),
            in.getInt(at + 6),
            in.getInt(at + 7),
            iges_genpoint3(in.getPoint3(at + 8)),
            text.c_str()};
}

} // namespace

iges_generaltext::iges_generaltext(int count, double boxWidth, double boxHeight, int fontCode, double slant,
                                   double rotation, int mirror, int internalTextFlag,
                                   const iges_genpoint3& start, const char* text)
    : count_(count), layout_{boxWidth, boxHeight,        fontCode,  slant,     rotation,
                             mirror,   internalTextFlag, start.x(), start.y(), start.z()}
{
    if (text)
        text_ = text;
}

iges_generaltext& iges_generaltext::operator=(const iges_generaltext& other)
{
    if (this != &other) {
        layout_ = other.layout_;
        text_ = other.text_;
        // A text decides the count on assignment; only without one is the other's count taken
        // over.
        count_ = text_ ? static_cast<int>(text_->size()) : other.count_;
    }
    return *this;
}

bool iges_generaltext::operator==(const iges_generaltext& other) const
{
    return count_ == other.count_ && layout_ == other.layout_ && getText() == other.getText();
}

iges_generalnote_212::iges_generalnote_212(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_parameters(scan, [this](iges_pd_record& in) {
        const int count = in.getInt(1);
        // Stops at the stated count or at the end of the record, whichever comes first, so a count
        // that is too high adds no strings.
        for (int at = 2; getNumTextStr() < count && at <= in.parameterCount();) {
            strings_.push_back(readString(in, at));
            // Groups are 12 parameters apart, starting at 2, 14 and 26, unless getStringShift
            // moves the next one.
            at += kStringWidth + in.getStringShift(at + kTextOffset);
        }
        return true;
    });
    read_links(scan);
    scan.markRead(de);
    setValidity(true);
    if (independent())
        set_root(true);
}

iges_generalnote_212Handle iges_generalnote_212::make_copy() const
{
    iges_generalnote_212Handle result = twin();
    result->make_fresh_with_color();
    return result;
}

iges_generaltext iges_generalnote_212::getTextString(int index) const
{
    return vexa::itemAt(strings_, index);
}
