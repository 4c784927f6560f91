/*
 * Makes new inputs out of old ones by changing their values, mostly within an intact file frame.
 * The input becomes a Draft, random changes work on its records, globals and options, and
 * Draft::file() builds a file from the result. Damage to the lines themselves comes last and
 * seldom, because the rebuilding would repair it. Crossing two inputs appends the records of the
 * second to those of the first and shifts their pointers to match. The draft holds at least one
 * record throughout, since the random picks cannot work on an empty list.
 */
#include "Mutator.h"

#include "Draft.h"
#include "Exercise.h"
#include "document/HostOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace fuzz {
namespace {

using Parameters = std::vector<std::string>;

constexpr double kPi = std::numbers::pi;
// Values listed twice are drawn twice as often, here and in the tables below.
constexpr int kIntegers[] = {0, 0, 1, 1, 2, 3, 4, 5, 9, -1, -2, 64, 127, 128, 1000, 65536, 9999999, -9999999};
// Some lie where arithmetic gives way: 1e160 squared overflows a double, and 1e-300 squared is 0.
constexpr double kReals[] = {0,      0,   1,    -1,   0.5,  2,    kPi / 2, kPi,   2 * kPi, -kPi,   4 * kPi,
                             90,     360, 1e-3, 1e-5, 1e-6, 1e-8, 1e-10,   1e-13, 1e-20,   1e-160, 1e-300,
                             5e-324, 1e3, 1e6,  1e10, 1e16, 1e30, 1e77,    1e150, 1e160,   1e308,  1.7e308};
// Among these are a string with delimiters inside, "3Ha,;", and one that claims 99 characters but
// has 5.
constexpr const char* kOddTexts[] = {
    "",   " ",   "2147483647", "-2147483648", "4294967297", "1E999", "nan", "inf",      "1D2",
    "+.", "1.5", "0H",         "3Ha,;",       "99Hshort",   ";",     "-1H", "6Hin.igs", "2H\x01\xe9"};
constexpr int kForms[] = {0, 0, 1, 1, 2, 3, 7, 9, 11, 12, 13, 14, 15, 16, 20, 31, 40, 63, -1};
constexpr int kTypes[] = {0,   100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 123, 124,
                          126, 128, 130, 140, 141, 142, 143, 144, 184, 186, 190, 192, 194, 196, 198,
                          202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230, 308, 314, 402,
                          404, 406, 408, 410, 412, 414, 416, 502, 504, 508, 510, 514};
constexpr const char* kOptionValues[] = {"0",   "1",     "1",    "2",  "3",   "4",          "5",
                                         "100", "1e300", "INCH", "KM", "UIN", "T 1 110 144"};

// Fewer than 8 characters always fit an int. The test is loose: "1-2" passes too, and integerIn
// reads it as 1.
bool isInteger(std::string_view text)
{
    return !text.empty() && text.size() < 8 && text.find_first_not_of("-0123456789 ") == text.npos;
}

bool isReal(std::string_view text)
{
    // The H rules out strings such as "3H1.5".
    return text.find('.') != text.npos && text.find('H') == text.npos;
}

/// Only the type of a record tells its pointers from its counts and flags. This guess is wrong often
/// enough to change those too.
bool looksLikePointer(std::string_view text, const Draft& draft)
{
    // With three records the pointers are 1, 3 and 5: 5 / 2 = 2 is in range and 7 / 2 = 3 is not.
    // Negative numbers fail, as their remainder is -1.
    const int value = integerIn(text);
    return isInteger(text) && value % 2 == 1 && value / 2 < std::ssize(draft.records);
}

class Mutator {
public:
    Mutator(std::string_view input, unsigned seed) : draft_(input), random_(seed)
    {
        // An input without records gets a point, so that there is something to change.
        if (draft_.records.empty())
            draft_.records.push_back({{}, {"116", "1.", "2.", "3."}});
    }

    std::string mutate()
    {
        // Drawn evenly, so repetition sets the weight: changeValue has 5 of the 18 places.
        static constexpr void (Mutator::*changes[])() = {
            &Mutator::changeValue,  &Mutator::changeValue,    &Mutator::changeValue,   &Mutator::changeValue,
            &Mutator::changeValue,  &Mutator::changePointer,  &Mutator::changePointer, &Mutator::changeLength,
            &Mutator::repeatValues, &Mutator::scaleValues,    &Mutator::changeEntry,   &Mutator::changeType,
            &Mutator::copyRecord,   &Mutator::wrapRecord,     &Mutator::changeGlobal,  &Mutator::changeOption,
            &Mutator::changeOption, &Mutator::dropLastRecords};
        // At least one change is made, and after each there is an even chance of another, which
        // makes two on average.
        do
            (this->*anyOf(changes))();
        while (oneIn(2));

        std::vector<std::string> lines = draft_.file().lines();
        // Breaking can remove all lines, so the list is tested before each further round.
        while (oneIn(12) && !lines.empty())
            breakFrame(lines);
        return joinLines(lines, oneIn(30) ? anyOf({"\r\n", "\r", ""}) : "\n");
    }

    std::string crossWith(Draft other)
    {
        // The distance by which the other's records move. With three records here it is 6, so
        // pointer 1 over there becomes 7, the place its first record will take.
        const int shift = nextPointer() - 1;
        for (Draft::Record& record : other.records) {
            // A 1 is far more often a flag or a count than a pointer.
            for (std::string& parameter : record.parameters)
                if (holdsPointers(record) && looksLikePointer(parameter, other) &&
                    (parameter != "1" || oneIn(4)))
                    setInteger(parameter, integerIn(parameter) + shift);
            // Zero means no matrix and has to stay zero.
            if (record.entry.matrix > 0)
                record.entry.matrix += shift;
        }
        const std::size_t count = other.records.size();
        // Points something here at an added record, half the time the last, so that the addition
        // gets used. This must precede the insertion, which changes what nextPointer() gives and
        // may leave the pointer dangling.
        if (std::string* pointer = anyPointerParameter(); pointer && count > 0)
            setInteger(*pointer, nextPointer() + 2 * (oneIn(2) ? count - 1 : below(count)));
        draft_.records.insert(draft_.records.end(), other.records.begin(), other.records.end());
        return draft_.file();
    }

private:
    // Gives 0 to limit - 1. The limit must not be 0, as that would divide by zero.
    int below(std::size_t limit) { return static_cast<int>(random_() % limit); }
    bool oneIn(int chances) { return below(chances) == 0; }
    // Returns a reference into the container, so a chosen record can be changed in place. The
    // overload for braced lists returns a copy, because such a list ends with the call.
    template <class Choices>
    auto anyOf(Choices& choices) -> decltype(*std::begin(choices))
    {
        return *(std::begin(choices) + below(std::size(choices)));
    }
    template <class Value>
    Value anyOf(std::initializer_list<Value> choices)
    {
        return choices.begin()[below(choices.size())];
    }

    static void setInteger(std::string& parameter, long value) { parameter = std::to_string(value); }
    static bool holdsPointers(const Draft::Record& record)
    {
        // The parameters of these types are taken as plain numbers. Any other type, even an
        // unknown one, counts as holding pointers.
        constexpr int plainTypes[] = {100, 104, 106, 110, 112, 114, 126, 128, 502};
        return std::ranges::count(plainTypes, integerIn(record.parameters[0])) == 0;
    }
    // The pointer of the record that is appended next: 7 when there are three.
    int nextPointer() const { return 2 * static_cast<int>(draft_.records.size()) + 1; }
    int anyPointer() { return 2 * below(draft_.records.size()) + 1; }
    Parameters& anyParameters() { return anyOf(draft_.records).parameters; }
    // The pointer must name an existing record. Halving turns 5 into index 2.
    int typeAt(int pointer) const { return integerIn(draft_.records[pointer / 2].parameters[0]); }

    /// Names a record of the type if a few tries find one.
    int pointerTo(int type)
    {
        int pointer = anyPointer();
        for (int tries = 0; tries < 20 && typeAt(pointer) != type; ++tries)
            pointer = anyPointer();
        // After 20 further tries without luck this names a record of some other type.
        return pointer;
    }

    // Null if 40 draws find none. The result points into the draft, so use it before adding or
    // removing records or values.
    std::string* anyPointerParameter()
    {
        for (int tries = 0; tries < 40; ++tries) {
            Draft::Record& record = anyOf(draft_.records);
            if (std::string& parameter = anyOf(record.parameters);
                holdsPointers(record) && looksLikePointer(parameter, draft_))
                return &parameter;
        }
        return nullptr;
    }

    /// Counts and flags stand at the start of a record, and ranges at its end. Never the type.
    std::size_t anyPlaceIn(Parameters& parameters)
    {
        // A record that has just its type gets an empty value, so that place 1 exists.
        if (parameters.size() == 1)
            parameters.emplace_back();
        const std::size_t count = parameters.size() - 1;
        // Half the draws fall within nine places of an end and half anywhere. With 19 values after
        // the type, that is 1 to 9, 11 to 19, or 1 to 19 twice.
        const std::size_t nearEnd = below(std::min<std::size_t>(count, 9));
        return anyOf<std::size_t>({1 + nearEnd, count - nearEnd, 1u + below(count), 1u + below(count)});
    }

    double changed(double value)
    {
        const double other = oneIn(4) ? -anyOf(kReals) : anyOf(kReals);
        // The last choice shifts the value by up to 6.25 either way, in steps of 1/16.
        return anyOf({other, other, -value, value + other, value * other, value + (below(201) - 100) / 16.0});
    }

    void changeText(std::string& text)
    {
        // One text in 16 is replaced by an odd one or by a string of up to 399 characters.
        // Integers mostly stay integers, but one in six is treated as a real, and text that is no
        // number is read as 0.
        if (oneIn(16))
            text = oneIn(4) ? hollerith(std::string(below(400), 'x')) : anyOf(kOddTexts);
        else if (isInteger(text) && !oneIn(6))
            setInteger(text, oneIn(2) ? anyOf(kIntegers) : integerIn(text) + anyOf({-2, -1, 1, 2}));
        else
            text = detail::exactText(changed(std::atof(text.c_str())));
    }

    void changeValue()
    {
        Parameters& parameters = anyParameters();
        changeText(parameters[anyPlaceIn(parameters)]);
    }

    void changePointer()
    {
        // Half the new targets are any record, and half are sought among those of the old target's
        // type, which gets further than a wrong type would.
        if (std::string* pointer = anyPointerParameter())
            setInteger(*pointer, oneIn(2) ? anyPointer() : pointerTo(typeAt(integerIn(*pointer))));
    }

    /// Repeats or drops a run of values, and often lets a count before it follow.
    void changeLength()
    {
        Parameters& parameters = anyParameters();
        const std::size_t first = anyPlaceIn(parameters);
        const std::size_t length =
            std::min<std::size_t>(anyOf({1, 1, 2, 3, 5, 7, 13}), parameters.size() - first);
        // A copy, because erasing and inserting below would invalidate a view into the same
        // vector.
        const Parameters run(parameters.begin() + first, parameters.begin() + first + length);
        const int copies = anyOf({-1, -1, 1, 1, 2, 30});
        // Picks one of up to four values after the type, no later than the run. A 4 there becomes
        // 5 for one copy and 3 for a removal. This comes before the erasing, after which that
        // place may not exist.
        if (std::string& count = parameters[1 + below(std::min<std::size_t>(first, 4))]; isInteger(count))
            setInteger(count, integerIn(count) + copies);
        if (copies < 0)
            parameters.erase(parameters.begin() + first, parameters.begin() + first + length);
        for (int copy = 0; copy < copies; ++copy)
            parameters.insert(parameters.begin() + first, run.begin(), run.end());
    }

    /// Makes knots, points or whole sides coincide.
    void repeatValues()
    {
        Parameters& parameters = anyParameters();
        const std::size_t step = anyOf({1, 2, 3, 3, 6});
        std::size_t place = anyPlaceIn(parameters);
        // Copies spread, as each value copied can be the source of a later one. With a step of 3,
        // one point is repeated over up to four following ones.
        for (int count = 1 + below(4 * step); count > 0 && place + step < parameters.size(); --count, ++place)
            parameters[place + step] = parameters[place];
    }

    /// Scales the real numbers in a stretch of one record, or in the whole file.
    void scaleValues()
    {
        const double factor = oneIn(4) ? -1 : anyOf(kReals);
        const auto scale = [&](std::span<std::string> values) {
            // Integers are left alone, so counts and pointers survive the scaling.
            for (std::string& value : values)
                if (isReal(value))
                    value = detail::exactText(factor * std::atof(value.c_str()));
        };
        if (oneIn(5)) {
            for (Draft::Record& record : draft_.records)
                scale(record.parameters);
        } else {
            Parameters& parameters = anyParameters();
            const std::size_t first = anyPlaceIn(parameters);
            const std::span rest = std::span(parameters).subspan(first);
            // The shorter stretch may be empty, in which case nothing changes.
            scale(oneIn(2) ? rest : rest.first(below(rest.size())));
        }
    }

    void changeEntry()
    {
        Entry& entry = anyOf(draft_.records).entry;
        switch (below(6)) {
        case 0: entry.form = anyOf(kForms); break;
        case 1: entry.matrix = pointerTo(124); break;
        // A positive colour is a number, while a negative one is a pointer to a colour definition,
        // type 314.
        case 2: entry.color = oneIn(2) ? below(10) : -pointerTo(314); break;
        // The status is four numbers of two digits, and places 1, 3, 5 and 7 are their last
        // digits.
        case 3: entry.status[1 + 2 * below(4)] = anyOf({'0', '0', '1', '2', '3', '5', '9'}); break;
        case 4: entry.status = kIndependent; break;
        default: *anyOf({&entry.level, &entry.font, &entry.weight}) = anyOf(kIntegers);
        }
    }

    // The parameters stay as they are, so the new type has to cope with values meant for another.
    void changeType() { setInteger(anyParameters()[0], anyOf(kTypes)); }

    void copyRecord()
    {
        // Copied by value first, since emplace_back may move the records and leave a reference
        // dangling. The copy then replaces a record or goes to the end.
        Draft::Record copy = anyOf(draft_.records);
        (oneIn(2) ? anyOf(draft_.records) : draft_.records.emplace_back()) = std::move(copy);
    }

    /// Builds something new on a record, and often puts that in the record's place.
    void wrapRecord()
    {
        const int inner = anyPointer();
        // All candidates are built and one is chosen. Nothing joins the draft yet, so inner and
        // the other pointers still name the old records.
        const std::string added = anyOf(
            {record(102, 2, inner, anyPointer()), record(118, inner, anyPointer(), 0, 0),
             record(120, pointerTo(110), inner, 0., 2 * kPi), record(122, inner, 1., 2., 3.),
             record(130, inner, "1,0,0,1,0.5,0.,0.5,1.,0.,0.,1.,0.,1."), record(140, 0., 0., 1., 0.5, inner),
             record(144, inner, 0, 0, 0), record(308, 0, "1HA", 2, inner, anyPointer()),
             record(402, 2, inner, anyPointer()), record(408, pointerTo(308), 1., 2., 3., 2.),
             record(124, 0.6, 0.8, 0., 1., anyOf({"-0.8,0.6", "0.8,-0.6"}), 0., 2., 0., 0., 1., 3.)});
        IgesFile file;
        file.add(added, {.form = added.starts_with("402") ? 7 : 0});
        // A matrix does not refer to what it moves. The inner record's entry is pointed at it
        // instead.
        if (added.starts_with("124")) {
            draft_.records[inner / 2].entry.matrix = nextPointer();
        } else if (oneIn(2)) {
            // Users of the inner record are turned to the new one. This comes before the append,
            // or the new record's own pointer would be turned to itself. Pointer 1 is left out, as
            // a "1" is usually a count or flag.
            for (Draft::Record& user : draft_.records)
                if (holdsPointers(user) && inner != 1)
                    std::ranges::replace(user.parameters, std::to_string(inner),
                                         std::to_string(nextPointer()));
        }
        // The trip through text splits the record at its commas, so a piece such as "1,0,0,1"
        // becomes four parameters.
        draft_.records.push_back(Draft(file.text()).records.front());
    }

    // Drops at most all but one, so the first record stays.
    void dropLastRecords() { draft_.records.resize(draft_.records.size() - below(draft_.records.size())); }

    void changeGlobal()
    {
        // Places count from 0, so these are the 14th and 19th global values. Both are drawn more
        // often than the rest, and a short Global section may lack them, hence the test below.
        constexpr std::size_t unitFlag = 13, resolution = 18;
        const std::size_t place =
            anyOf<std::size_t>({unitFlag, resolution, 0u + below(draft_.globals.size())});
        if (place < draft_.globals.size())
            changeText(draft_.globals[place]);
    }

    void changeOption()
    {
        auto& options = draft_.options;
        // The chance of removal grows with the number of options: 3 in 12 for three, and certain
        // from twelve on, which bounds the list.
        if (static_cast<std::size_t>(below(12)) < options.size()) {
            options.erase(options.begin() + below(options.size()));
            return;
        }
        const bool forReading = oneIn(3);
        const std::span known = forReading ? iges::readOptions() : iges::writeOptions();
        const iges::HostOption& option = anyOf(known);
        const char* value = anyOf(kOptionValues);
        // Looks for a value that the option accepts. After 20 further tries the last one drawn is
        // used as it is.
        for (int tries = 0; tries < 20 && !option.parse(value); ++tries)
            value = anyOf(kOptionValues);
        options.push_back(std::string(forReading ? kReadOption : kWriteOption) + option.name + '=' + value);
    }

    // Works on finished lines, and needs at least one.
    void breakFrame(std::vector<std::string>& lines)
    {
        constexpr std::size_t fieldWidth = 8;
        const auto line = oneIn(8) ? lines.end() - 1 : lines.begin() + below(lines.size());
        // The column may equal the line's length, where replace() appends.
        const std::size_t column = below(line->size() + 1);
        std::string number = std::to_string(oneIn(2) ? anyOf(kIntegers) : anyOf({1, -1}) * anyPointer());
        switch (below(8)) {
        case 0: lines.erase(line, oneIn(2) ? line + 1 : lines.end()); break;
        case 1: lines.insert(line, std::string(anyOf(lines))); break;
        // Up to two characters give way to up to two blanks, so the rest of the line can shift
        // either way.
        case 2: line->replace(column, below(3), below(3), ' '); break;
        case 3: line->replace(column, 1, 1, static_cast<char>(below(256))); break;
        // The array includes the literal's closing zero, so a zero byte can be drawn as well.
        case 4: line->replace(column, 1, 1, anyOf("SGDPTBCH,;/\n")); break;
        default:
            number.insert(0, fieldWidth - std::min(number.size(), fieldWidth), ' ');
            // The number fills a whole field, right-aligned. Column 30 lies in the field that
            // starts at 30 / 8 * 8 = 24.
            line->replace(column / fieldWidth * fieldWidth, fieldWidth, number);
        }
    }

    Draft draft_;
    std::mt19937 random_;
};

} // namespace

std::string mutate(std::string_view input, unsigned seed)
{
    return Mutator(input, seed).mutate();
}

// Options and globals come from the first input, and the second gives its records alone.
std::string crossOver(std::string_view first, std::string_view second, unsigned seed)
{
    return Mutator(first, seed).crossWith(Draft(second));
}

} // namespace fuzz
