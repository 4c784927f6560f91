#pragma once

#include "toolkit/base/VEXAString.h"

#include <iterator>

/// The form in which file headers show a date: "Mar 15, 2024".
class VEXADate {
public:
    /// "Jan" for 1 to "Dec" for 12; empty for any other number.
    [[nodiscard]] static VEXAString GetMonthStr(int month)
    {
        constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        return month >= 1 && month <= std::ssize(kMonths) ? kMonths[month - 1] : "";
    }

    static void FormatDate(const VEXAString& month, const VEXAString& day, const VEXAString& year,
                           VEXAString& out)
    {
        out = month + ' ' + day + ", " + year;
    }
};
