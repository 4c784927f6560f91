#pragma once

#include "host/Model.h"

#include <string>
#include <vector>

/// Write options as the command's -w takes them, such as "WriteUnit=INCH".
using Settings = std::vector<std::string>;

/// The text that host::writeModel writes. The test fails unless that succeeds and the file is well formed.
std::string writtenText(host::Model model, const Settings& settings = {}, const std::string& processor = {});
/// What host::readModel makes of a text. The test fails unless that succeeds.
host::Model modelIn(const std::string& text, const std::string& processor = {});

/// Converts every corpus file that holds geometry with the command, checks the result against the standard,
/// reads it back, and compares that with what an independent reader measured in the original. Measuring the
/// few large files takes most of the time, so a sanitizer build does those with the default settings only.
void expectCorpusToConvert(const Settings& settings, bool solidsKept);
