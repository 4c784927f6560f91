/*
 * Takes geometry through a written file and back, with gtest expectations on the way. Two helpers
 * call the library directly and hand over text or a model, so a test can chain them. The third
 * runs the command on corpus files, then checks the output text before it reads that output back
 * and measures it.
 */
#include "support/RoundTrip.h"

#include "host/Counts.h"
#include "host/Reader.h"
#include "host/Writer.h"
#include "support/Command.h"
#include "support/Corpus.h"
#include "support/Files.h"
#include "support/MeasuredCorpus.h"
#include "support/WrittenShapes.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

#ifndef __has_feature
#define __has_feature(feature) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
constexpr bool kIsSanitized = true;
#else
constexpr bool kIsSanitized = false;
#endif
constexpr std::uintmax_t kLargeFile = 500'000;

} // namespace

std::string writtenText(host::Model model, const Settings& settings, const std::string& processor)
{
    host::Options options{.processor = processor};
    for (const std::string& setting : settings)
        options.parse(iges::writeOptions(), setting);
    const ScratchFolder folder;
    const std::string path = folder.path("model.igs");
    EXPECT_EQ(host::writeModel(std::move(model), path, options).result, VEXAResult::Success);
    const std::string text = contentOf(path);
    EXPECT_TRUE(isWellFormed(text));
    return text;
}

host::Model modelIn(const std::string& text, const std::string& processor)
{
    const ScratchFolder folder;
    host::Reading reading = host::readModel(folder.write("model.igs", text), {.processor = processor});
    EXPECT_EQ(reading.result, VEXAResult::Success);
    // The move is explicit because a member of a local is not moved on return by itself; without
    // it the model would be copied.
    return std::move(reading.model);
}

void expectCorpusToConvert(const Settings& settings, bool solidsKept)
{
    // The preparation bridges no smaller gap, and real files have such gaps.
    constexpr double kSlack = 0.01;
    for (const std::string& file : corpusFiles()) {
        SCOPED_TRACE(file);
        if (kIsSanitized && !settings.empty() && std::filesystem::file_size(corpusPath(file)) > kLargeFile)
            continue;
        const ScratchFolder folder;
        std::vector<std::string> arguments{"convert", corpusPath(file), folder.path("out.igs")};
        // Each setting gets a -w of its own, so two settings add four arguments.
        for (const std::string& setting : settings)
            arguments.insert(arguments.end(), {"-w", setting});
        const CommandResult result = runCommand(arguments);
        // Exit code 1 is accepted only when the original reads as a model with no counts. For any
        // other file the expectation below reports it, and the loop moves on because there is no
        // result to compare.
        if (result.exitCode == 1 && host::countsOf(host::readModel(corpusPath(file)).model) == host::Counts())
            continue;
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        if (result.exitCode == 1)
            continue;
        EXPECT_THAT(WrittenShapes(contentOf(folder.path("out.igs"))).faults(kSlack), testing::IsEmpty());
        expectAgreement(file, measure(host::readModel(folder.path("out.igs")).model), solidsKept);
    }
}
