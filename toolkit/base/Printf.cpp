/*
 * Formats in two passes over the arguments, one to measure and one to write, so no fixed buffer
 * limits the text.
 */
#include "toolkit/base/Printf.h"

#include <cstdio>

std::string vexa::printed(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = printedList(format, arguments);
    va_end(arguments);
    return text;
}

std::string vexa::printedList(const char* format, va_list arguments)
{
    va_list forMeasuring;
    va_copy(forMeasuring, arguments);
    // The analyser does not follow va_copy of a list that the caller began.
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
    const int length = std::vsnprintf(nullptr, 0, format, forMeasuring);
    va_end(forMeasuring);
    // An encoding error gives a negative length, and returns the same empty string as a text of no
    // characters.
    if (length <= 0)
        return {};

    std::string text(static_cast<std::size_t>(length), '\0');
    // For "%d" with 42, length is 2 and the limit 3: the terminator lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
