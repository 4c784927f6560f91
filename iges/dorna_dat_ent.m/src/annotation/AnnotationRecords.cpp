/*
 * Constructs and copies the records handed to the host, widening their text from bytes to
 * character codes and keeping a transformation as rows that end in a constant one.
 */
#include "entities/VEXAIGES_NoteRecords.h"

#include <algorithm>
#include <string_view>

iges::WideText::WideText(const char* text)
{
    // Null text leaves the list without even the closing zero, while a text of three bytes gives
    // four entries.
    if (!text) {
        return;
    }
    const std::string_view bytes(text);
    characters_.reserve(bytes.size() + 1);
    for (const char byte : bytes) {
        // Without the cast, a byte such as 0xE9 would turn negative where char is signed, instead
        // of giving 233.
        characters_.push_back(static_cast<unsigned char>(byte));
    }
    characters_.push_back(0);
}

// The colour pointer must lead to three values; it is read without a check.
VEXAIGES_ColorInfo::VEXAIGES_ColorInfo(const double* rgb, const char* name)
    : rgb_{rgb[0], rgb[1], rgb[2]}, name_(iges::WideText::unless_empty(name))
{}

VEXAIGES_TransformEnt::VEXAIGES_TransformEnt(const double rows[3][4])
{
    // The argument has no fourth row, so that one is not written here.
    for (int row = 0; row < 3; ++row) {
        std::copy_n(rows[row], rows_[row].size(), rows_[row].begin());
    }
}

VEXAIGES_TransformEnt& VEXAIGES_TransformEnt::operator=(const VEXAIGES_TransformEnt& other)
{
    rows_ = other.rows_;
    // Whatever the other record holds in its last row, this one ends with kLastRow.
    rows_.back() = kLastRow;
    return *this;
}

VEXAIGES_EntInfo::VEXAIGES_EntInfo(int entity_id, short form, int directory_entry, int level,
                                   int blank_status, short subordinate_status, short use_flag,
                                   const char* label, VEXAIGES_Color color, int line_font, int line_weight)
    : entity_id_(entity_id), form_(form), directory_entry_(directory_entry), level_(level),
      blank_status_(blank_status), subordinate_status_(subordinate_status), use_flag_(use_flag),
      label_(iges::WideText::unless_empty(label)), color_(color), line_font_(line_font),
      line_weight_(line_weight)
{}

VEXAIGES_EntInfo::~VEXAIGES_EntInfo() = default;

// The first argument is accepted but not used.
VEXAIGES_GeneralText::VEXAIGES_GeneralText(int /*count*/, double box_width, double box_height, int font_code,
                                           double slant, double rotation, int mirror, int internal_text_flag,
                                           double start_x, double start_y, double z_depth, const char* text)
    : box_width_(box_width), box_height_(box_height), font_code_(font_code), slant_(slant),
      rotation_(rotation), mirror_(mirror), internal_text_flag_(internal_text_flag), start_x_(start_x),
      start_y_(start_y), z_depth_(z_depth), text_(text)
{}
