// fuzz_seeds FOLDER [FILE...]: fills the folder with the fuzzer's first inputs. These are the generated
// files, the given ones, and what the library writes of them all.

#include "Exercise.h"
#include "Seeds.h"
#include "support/Files.h"

#include <cstdio>
#include <fstream>

int main(int count, char** arguments)
{
    if (count < 2) {
        std::fputs("usage: fuzz_seeds FOLDER [FILE...]\n", stderr);
        return 2;
    }
    std::vector<std::string> sources = fuzz::generatedSeeds();
    for (int index = 2; index < count; ++index)
        sources.push_back(contentOf(arguments[index]));

    int saved = 0;
    const auto save = [&](const std::string& text) {
        const std::string path = std::string(arguments[1]) + "/seed-" + std::to_string(++saved);
        return (std::ofstream(path, std::ios::binary) << text).good();
    };
    for (const std::string& source : sources) {
        for (const std::string& seed : fuzz::underEachWriteRoad(source)) {
            // Saved first, so that a seed that crashes the library is the last in the folder.
            if (!save(seed)) {
                std::perror(arguments[1]);
                return 1;
            }
            if (const auto written = fuzz::exercise(seed).written; !written.empty())
                save(written.back());
        }
    }
}
