#pragma once

#include "host/Reader.h"
#include "support/Files.h"
#include "support/IgesFile.h"
#include "support/LibraryTest.h"

/// A solid, trimmed faces, a wire, a point, a nested assembly, a group and colours, in some 200 lines.
IgesFile variedFile();

/// The counts, measures, groups and colours of a model, as a text to compare.
std::string summaryOf(const host::Model& model);

/// A folder that holds the varied file, and an older file where the output is to go.
struct VariedFileTest : LibraryTest {
    [[nodiscard]] host::Reading read() const;
    /// The two roads of the command, in this process. Both answer whether they succeeded, and only then
    /// replace the output.
    [[nodiscard]] bool convert() const;
    [[nodiscard]] bool copy() const;

    /// Checks that no temporary file is left, and that a failure has spared the older file.
    void expectTidyFolder(bool succeeded) const;
    void replace(const std::string& path, std::string_view content) const;
    void restoreOlderFile() const;
    /// The directory and parameter sections of the output, which hold no date.
    [[nodiscard]] std::string writtenEntities() const;

    const ScratchFolder folder;
    const std::string input = folder.write("in.igs", variedFile().text());
    const std::string output = folder.write("out.igs", kOlderContent);

    static constexpr const char* kOlderContent = "an older file";
};

struct Road {
    const char* name;
    bool (VariedFileTest::*run)() const;
};
inline constexpr Road kRoads[] = {{"convert", &VariedFileTest::convert}, {"copy", &VariedFileTest::copy}};
