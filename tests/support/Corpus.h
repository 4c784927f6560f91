#pragma once

#include <optional>
#include <string>
#include <vector>

// The corpus of real files lies in the folder named by VEXA_IGES_CORPUS, or in ../shared/corpus.

bool haveCorpus();
/// The path of a name such as "real/hammer.igs" or "expected.tsv".
std::string corpusPath(const std::string& name);
/// The names of all IGES files, sorted, in the form that `corpusPath` takes.
std::vector<std::string> corpusFiles();
/// What an independent reader measured in a file: a column of expected.tsv, in millimetres. Nothing
/// where it gives no value.
std::optional<double> expectedValue(const std::string& name, const std::string& column);

#define SKIP_WITHOUT_CORPUS()                                                                                \
    if (!haveCorpus())                                                                                       \
    GTEST_SKIP() << "no corpus: set VEXA_IGES_CORPUS"
