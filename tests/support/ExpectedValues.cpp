/*
 * Looks up one cell of the corpus table by file name and column title.
 */
#include "support/Corpus.h"
#include "support/Files.h"

#include <sstream>

std::optional<double> expectedValue(const std::string& name, const std::string& column)
{
    std::istringstream table(contentOf(corpusPath("expected.tsv")));
    std::string heading, row;
    std::getline(table, heading);
    while (std::getline(table, row)) {
        // The tab keeps a name from matching a longer one that begins with it.
        if (!row.starts_with(name + '\t'))
            continue;
        std::istringstream columns(heading), values(row);
        // Titles and values advance together, word by word, so a cell without a value needs its
        // "-" to keep later columns in step.
        for (std::string title, value; columns >> title && values >> value;)
            if (title == column && value != "-")
                return std::stod(value);
    }
    return std::nullopt;
}
