#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAString.h"

#include <utility>

/// A number and its name.
struct Iges_Couple {
    static constexpr int NoCode = -999;
    static constexpr const char* NoText = "NoVal";

    Iges_Couple(int number = NoCode, Gk_String name = NoText) : code(number), text(std::move(name)) {}

    /// `key` is a search key: it matches by its text, or by its code when it has no text. So this is
    /// not symmetric.
    bool operator==(const Iges_Couple& key) const
    {
        return key.text == NoText ? code == key.code : text == key.text;
    }

    int code;
    Gk_String text;
};

/// Name tables for the other libraries of the toolkit.
class VEXAIGES_API IGES_MapUtil {
public:
    IGES_MapUtil() = delete;

    /// Appends the rows of both tables. Runs at each engine start, so the rows repeat.
    static void init_filter_maps();

    /// The units flags of the Global section, but for 3, which names no unit.
    static VEXADynamicArray<Iges_Couple> Ig_Unit_Map;
    static VEXADynamicArray<Iges_Couple> ON_OFF_Map;
};
