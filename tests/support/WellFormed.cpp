/*
 * Checks the entities of a written file one by one against the parameter layout of their type.
 * WrittenFile parses the text and reports faults of layout; a RecordCheck then walks each entity
 * with a cursor that every read moves on. A fault throws, which ends that entity's check but not
 * the others. After a known type has been walked, the cursor must stand at the end of the record.
 * The Origin loosens a few rules for copies of damaged files.
 */
#include "support/WellFormed.h"

#include <algorithm>
#include <stdexcept>

namespace {

/// The types that a pointer may name; none listed allows any.
using Types = std::vector<int>;

const Types kAnything;
const Types kCurves{100, 102, 104, 106, 110, 112, 126, 130};
const Types kCurvesAndPoints{100, 102, 104, 106, 110, 112, 116, 126, 130, 142};
const Types kSurfaces{108, 114, 118, 120, 122, 128, 140, 143, 144, 190, 192, 194, 196, 198};

/// Goes through an entity's parameters as the IGES standard lays them out, and throws at a fault.
class RecordCheck {
public:
    RecordCheck(const WrittenFile& file, const WrittenEntity& entity, Origin origin)
        : file_(file), entity_(entity), origin_(origin)
    {}

    void run()
    {
        // A matrix of 0 means that there is none.
        if (entity_.matrix != 0)
            target(entity_.matrix, {124});
        // A negative colour is a pointer to a colour definition with its sign turned; 0 to 8 are
        // plain colour numbers.
        if (entity_.color < 0)
            target(-entity_.color, {314});
        require(entity_.color <= 8 && entity_.level >= 0 && entity_.font >= 0, "a bad colour, level or font");
        require(entity_.status.find_first_not_of("0123456") == std::string::npos, "a bad status number");
        // The first function that knows the type consumes its parameters and stops the chain. The
        // others leave the cursor alone, so a type unknown to all four has only its directory
        // values checked.
        if (curve() || surface() || solid() || structure())
            trailingPointers();
    }

private:
    static void require(bool condition, const std::string& fault)
    {
        if (!condition)
            throw std::runtime_error(fault);
    }

    // Moves past parameters without looking at them. The sign is tested first, because a negative
    // number would turn into a huge one when added to the unsigned cursor. Returning the object
    // lets a case read as a chain in the order of the record.
    RecordCheck& skip(int parameters)
    {
        require(parameters >= 0 && next_ + parameters <= entity_.parameters.size(), "too few parameters");
        next_ += parameters;
        return *this;
    }

    int integer()
    {
        skip(1);
        // The conversion stops at a decimal point and would quietly read "3.5" as 3.
        require(entity_.parameters[next_ - 1].find('.') == std::string::npos, "a real for an integer");
        return entity_.integer(next_ - 1);
    }

    const WrittenEntity& target(int de, const Types& types) const
    {
        // Entities take two directory lines each, so their numbers are odd: 1 is index 0, 3 is
        // index 1. An entity must not point to itself.
        require(de > 0 && de % 2 == 1 && de / 2 < std::ssize(file_.entities) && de != entity_.de,
                "the bad pointer " + std::to_string(de));
        const WrittenEntity& named = file_.at(de);
        require(types.empty() || std::count(types.begin(), types.end(), named.type) > 0,
                "a pointer to a " + std::to_string(named.type));
        return named;
    }

    RecordCheck& pointer(const Types& types)
    {
        // A 0 is refused here, as target wants a positive number.
        target(integer(), types);
        return *this;
    }

    RecordCheck& pointerOrZero(const Types& types)
    {
        if (const int de = integer())
            target(de, types);
        return *this;
    }

    /// A pointer whose default the library writes as the real 0, or leaves out at the end of a record.
    RecordCheck& defaultedPointer(const Types& types)
    {
        if (next_ == entity_.parameters.size())
            return *this;
        // The text is compared first, since integer() would reject "0." for its point.
        return entity_.parameters[next_] == "0." ? skip(1) : pointerOrZero(types);
    }

    RecordCheck& curveOfSolid()
    {
        return origin_ == Origin::Damaged ? pointerOrZero(kCurves) : pointer(kCurves);
    }

    /// A pointer to a vertex or edge list, and a position in it.
    RecordCheck& listItem(int type)
    {
        // The position is not checked here, because the pointer to its list may be 0.
        if (origin_ == Origin::Damaged)
            return pointerOrZero({type}).skip(1);
        // Parameter 1 of a vertex or edge list is its length, and positions in it count from 1.
        const int size = target(integer(), {type}).integer(1);
        const int position = integer();
        require(position >= 1 && position <= size, "a position outside its list");
        return *this;
    }

    template <class Item>
    void repeat(int count, Item item)
    {
        require(count >= 0, "a negative count");
        for (; count > 0; --count)
            item();
    }

    void pointers(int count, const Types& types)
    {
        repeat(count, [&] { pointer(types); });
    }

    void referenceDirection()
    {
        // In a damaged file the direction may be missing, but one that is present must still be a
        // pointer to a 123.
        if (entity_.form == 1 && (origin_ == Origin::Sound || next_ < entity_.parameters.size()))
            pointer({123});
    }

    /// The two optional lists that may close any record, and nothing more.
    void trailingPointers()
    {
        // Each list is a count followed by that many pointers. A record may end before either.
        for (int list = 0; list < 2 && next_ < entity_.parameters.size(); ++list)
            pointers(integer(), kAnything);
        require(next_ == entity_.parameters.size(), "too many parameters");
    }

    // Each of the next four is false for a type that it does not know.

    bool curve()
    {
        switch (entity_.type) {
        case 100: skip(7); break;
        case 102: pointers(integer(), kCurvesAndPoints); break;
        case 104: skip(11); break;
        case 106: {
            // The initializers run from left to right, so the flag is read before the count. The
            // other declarations with several reads rely on this too.
            const int flag = integer(), points = integer();
            const int kindOfForm = entity_.form == 2 || entity_.form == 12 ? 2 : 1;
            const int kind = origin_ == Origin::Damaged ? kindOfForm : flag;
            // Flag 1 stores one common z and then pairs, 2 stores triples, 3 stores six values a
            // point. Four points take 9, 12 or 24 parameters.
            skip(kind == 1 ? 1 + 2 * points : (kind == 2 ? 3 : 6) * points);
            break;
        }
        case 110: skip(6); break;
        // The fourth parameter is the number of segments N. There follow N + 1 breakpoints, 12
        // coefficients a segment and 12 end values, together 13 * (N + 1); for N = 2 that is 3 +
        // 24 + 12 = 39.
        case 112: skip(13 * (skip(3).integer() + 1)); break;
        case 116: skip(3).defaultedPointer({308}); break;
        case 123: skip(3); break;
        case 124: skip(12); break;
        case 126: {
            const int points = integer() + 1, order = integer() + 1;
            // Four flags, the knots, a weight and three coordinates for each point, and the two
            // ends of the range. Four points of order 4 take 4 + 8 + 16 + 2 = 30.
            skip(4 + points + order + 4 * points + 2);
            // The normal of a curve that is not planar may be left out.
            skip(next_ < entity_.parameters.size() ? 3 : 0);
            break;
        }
        case 130: pointer(kCurves).skip(1).pointerOrZero(kCurves).skip(11); break;
        case 141:
            // Each boundary curve is followed by its sense, a count and that many parameter
            // curves.
            repeat(skip(2).pointer(kSurfaces).integer(),
                   [&] { pointers(pointer(kCurves).skip(1).integer(), kCurves); });
            break;
        case 142: skip(1).pointer(kSurfaces).pointerOrZero(kCurves).pointerOrZero(kCurves).skip(1); break;
        default: return false;
        }
        return true;
    }

    bool surface()
    {
        switch (entity_.type) {
        case 108: skip(4).defaultedPointer(kCurves).skip(4); break;
        case 114: {
            const int columns = skip(2).integer() + 1, rows = integer() + 1;
            // Both counts are one more than the number of patches, and the 48 coefficients are
            // present for the extra row and column as well.
            skip(columns + rows + 48 * columns * rows);
            break;
        }
        case 118: pointer(kCurvesAndPoints).pointer(kCurvesAndPoints).skip(2); break;
        case 120: pointer(origin_ == Origin::Damaged ? kCurves : Types{110}).pointer(kCurves).skip(2); break;
        case 122: pointer(kCurves).skip(3); break;
        case 128: {
            const int u = integer() + 1, v = integer() + 1, orderU = integer() + 1, orderV = integer() + 1;
            // Five flags, both knot vectors, four values for each control point and four range
            // ends. A bilinear patch takes 5 + 8 + 16 + 4 = 33.
            skip(5 + u + orderU + v + orderV + 4 * u * v + 4);
            break;
        }
        case 140: skip(4).pointer(kSurfaces); break;
        case 143: pointers(skip(1).pointer(kSurfaces).integer(), {141}); break;
        case 144: {
            // The number of holes stands before the outer boundary, so it must be kept until that
            // pointer has been read. An outer boundary of 0 means the surface's own.
            const int holes = pointer(kSurfaces).skip(1).integer();
            pointerOrZero({142}).pointers(holes, {142});
            break;
        }
        case 190: pointer({116}).pointer({123}).referenceDirection(); break;
        case 192: pointer({116}).pointer({123}).skip(1).referenceDirection(); break;
        case 194:
        case 198: pointer({116}).pointer({123}).skip(2).referenceDirection(); break;
        case 196:
            // The comparison serves as a count: one axis pointer in form 1, none otherwise.
            pointer({116}).skip(1).pointers(entity_.form == 1, {123});
            referenceDirection();
            break;
        default: return false;
        }
        return true;
    }

    bool solid()
    {
        switch (entity_.type) {
        case 186: repeat(pointer({514}).skip(1).integer(), [&] { pointer({514}).skip(1); }); break;
        case 502: skip(3 * integer()); break;
        case 504: repeat(integer(), [&] { curveOfSolid().listItem(502).listItem(502); }); break;
        case 508:
            repeat(integer(), [&] {
                // An edge use begins with its kind, which decides whether the list item refers to
                // a vertex list or an edge list. After it come the orientation and a count of
                // parameter curves, each with a flag before it.
                const bool isVertex = integer() == 1;
                repeat(listItem(isVertex ? 502 : 504).skip(1).integer(), [&] { skip(1).curveOfSolid(); });
            });
            break;
        case 510: {
            const int loops = pointer(kSurfaces).integer();
            skip(1).pointers(loops, {508});
            break;
        }
        case 514: repeat(integer(), [&] { pointer({510}).skip(1); }); break;
        default: return false;
        }
        return true;
    }

    bool structure()
    {
        switch (entity_.type) {
        case 308: pointers(skip(2).integer(), kAnything); break;
        case 314: skip(4); break;
        case 402: groupMembers(); break;
        case 408: pointer({308}).skip(4); break;
        default: return false;
        }
        return true;
    }

    void groupMembers()
    {
        const bool hasMatrix = entity_.form == 16;
        // Converts to 0 or 1: form 16 has one more parameter on each side of the count.
        const int count = skip(hasMatrix).integer();
        skip(hasMatrix).pointers(count, kAnything);
    }

    const WrittenFile& file_;
    const WrittenEntity& entity_;
    const Origin origin_;
    // Index 0 holds the type number, so reading starts after it.
    std::size_t next_ = 1;
};

} // namespace

testing::AssertionResult isWellFormed(std::string_view text, Origin origin)
{
    constexpr std::size_t mostFaultsShown = 10;
    const WrittenFile file(text);
    // Faults of the file come first, so they survive the cut to ten below.
    std::vector<std::string> faults = file.faults;
    for (const WrittenEntity& entity : file.entities) {
        try {
            RecordCheck(file, entity, origin).run();
        } catch (const std::exception& fault) {
            faults.push_back("DE " + std::to_string(entity.de) + " has " + fault.what() + ": " +
                             entity.text.substr(0, 100));
        }
    }
    if (faults.empty())
        return testing::AssertionSuccess();
    faults.resize(std::min(faults.size(), mostFaultsShown));
    auto result = testing::AssertionFailure();
    for (const std::string& fault : faults)
        result << '\n' << fault;
    return result;
}
