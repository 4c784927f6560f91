#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// An independent look at a written file, which shares no code with the library.

/// One entity as it stands in a file.
struct WrittenEntity {
    int de = 0;
    int type = 0;
    int form = 0;
    int matrix = 0;
    int color = 0;
    int level = 0;
    int font = 0;
    int weight = 0;
    std::string status;
    std::string label;                   ///< All 8 columns.
    std::string text;                    ///< The record, such as "110,0.,0.,0.,1.,0.,0.;".
    std::vector<std::string> parameters; ///< Index 0 is the type; strings keep their "nH".

    [[nodiscard]] int integer(std::size_t index) const;
    [[nodiscard]] double real(std::size_t index) const;
};

struct WrittenFile {
    explicit WrittenFile(std::string_view text);

    [[nodiscard]] const WrittenEntity& at(int de) const
    {
        return entities.at(static_cast<std::size_t>(de / 2));
    }
    [[nodiscard]] std::vector<WrittenEntity> ofType(int type) const;
    [[nodiscard]] std::vector<int> types() const;

    std::vector<std::string> start;  ///< Columns 1 to 72 of each line.
    std::vector<std::string> global; ///< Indexed by parameter number; index 0 is empty.
    std::vector<WrittenEntity> entities;
    std::vector<std::string> faults; ///< What is wrong with the file.
};

/// The low-level copy of a damaged file keeps some of its flaws on purpose: the gaps in the edge lists and
/// loops of a solid, a missing reference direction, an axis that is no line, a wrong IP in a 106.
enum class Origin { Sound, Damaged };

/// Checks the 80 columns, the order and numbering of the sections, the Terminate counts, the links
/// between directory and parameter data, the numbers, and that every pointer names an entity of a
/// fitting type and every count matches its list: `EXPECT_TRUE(isWellFormed(text))`.
testing::AssertionResult isWellFormed(std::string_view text, Origin origin = Origin::Sound);
