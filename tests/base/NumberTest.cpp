/*
 * Compares the toolkit's fast number parsing with slower, plainer ways to the same answer: the
 * standard library for decimals, and a check character by character for fields of eight. Decimals
 * are converted both from a plain string and from inside a larger buffer, and the two must agree
 * in value and in length.
 */
#include "toolkit/base/EightCharacters.h"
#include "toolkit/base/VEXAFloatUtil.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

namespace {

/// What vexastrtodInBuffer makes of `text`, with digits and points in the bytes before it.
std::pair<double, std::size_t> convertedInBuffer(const std::string& text)
{
    // The filler ends right where the text begins and consists of characters that could belong to
    // a number, so a conversion that let the bytes before the text count would give a different
    // result.
    std::string buffer;
    for (std::size_t i = 0; i < VEXAFloatUtil::bufferReach; ++i)
        buffer += "9."[i % 2];
    buffer += text;
    // A start value that no text here reaches, so a length left unwritten is noticed.
    std::size_t length = 99;
    const double value = VEXAFloatUtil::vexastrtodInBuffer(
        std::string_view(buffer).substr(VEXAFloatUtil::bufferReach), &length);
    return {value, length};
}

TEST(Numbers, DecimalsOfEveryLengthAreRoundedAsTheStandardLibraryRoundsThem)
{
    // The default seed makes every run try the same numbers.
    std::mt19937_64 random;
    for (int i = 0; i < 100'000; ++i) {
        // The random shift spreads the numbers over all sizes, from a single digit to twenty;
        // without it nearly all would be about as long as the longest.
        std::string text = std::to_string(random() >> random() % 64);
        // Two texts in three get a point, which may fall before the first digit or after the last.
        if (i % 3 != 0)
            text.insert(random() % (text.size() + 1), ".");
        // Inserts one minus sign for odd `i` and none for even.
        text.insert(0, i % 2, '-');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        std::size_t length = 0;
        ASSERT_EQ(VEXAFloatUtil::vexastrtod(text, &length), expected) << text;
        ASSERT_EQ(length, text.size()) << text;
        ASSERT_EQ(convertedInBuffer(text), std::pair(expected, text.size())) << text;
    }
}

TEST(Numbers, TheBytesBeforeANumberInABufferChangeNothing)
{
    // Covers texts without a number, those where the number stops early, and lengths around eight
    // and sixteen characters. 9007199254740993 is the first whole number that a double cannot
    // hold.
    for (const std::string text : {"",
                                   "-",
                                   ".",
                                   "-.5",
                                   "5.",
                                   "-0.",
                                   "1.2.3",
                                   "12-3",
                                   "1.5E3",
                                   " 7",
                                   "-.5000000000",
                                   "12345678901.",
                                   "-0.0000000001",
                                   "1.2.3.4.5.6.7",
                                   "-1234.5678E10",
                                   "0.1000000D+01",
                                   "  -12.345678",
                                   "12345678901-",
                                   "00000000000000001",
                                   "9007199254740993",
                                   "-9007199254740992.",
                                   "1.2345678901234567",
                                   "-0.841470984807896",
                                   "12345678901234567",
                                   "5.1234567890123456"}) {
        std::size_t length = 0;
        const double value = VEXAFloatUtil::vexastrtod(text, &length);
        EXPECT_EQ(convertedInBuffer(text), std::pair(value, length)) << text;
    }
}

TEST(Numbers, EightCharactersAreJudgedAsOneByOne)
{
    for (const std::string sound : {"        ", "       7", "    9013", "98765432"}) {
        // Puts every byte value in every position: change 258 sets position 1 to byte 2.
        for (int change = 0; change < 8 * 256; ++change) {
            std::string text = sound;
            text[change / 256] = static_cast<char>(change % 256);
            // With eight blanks the search finds nothing, and the minimum turns that into 8. Such
            // a field then counts as a number, and the '0' put in front below makes its value 0.
            const std::size_t blanks = std::min(text.find_first_not_of(' '), text.size());
            const bool isNumber = text.find_first_not_of("0123456789", blanks) == std::string::npos;
            const vexa::EightCharacters characters(text.data());
            ASSERT_EQ(characters.areBlanksThenDigits(), isNumber) << text;
            ASSERT_EQ(characters.areDigits(), isNumber && blanks == 0) << text;
            ASSERT_TRUE(!isNumber || characters.value() == std::stoul('0' + text.substr(blanks))) << text;
            ASSERT_EQ(characters.blankPaddedNumber(),
                      isNumber ? std::optional(characters.value()) : std::nullopt)
                << text;
            // Here blanks are not allowed: "    9013" has no leading number at any count. The
            // count starts at 1 because `stoul` throws on an empty string.
            for (std::size_t count = 1; count <= text.size(); ++count) {
                const std::string leading = text.substr(0, count);
                const bool isDigits = leading.find_first_not_of("0123456789") == std::string::npos;
                ASSERT_EQ(characters.leadingNumber(count),
                          isDigits ? std::optional(std::stoul(leading)) : std::nullopt)
                    << text << count;
            }
        }
    }
}

} // namespace
