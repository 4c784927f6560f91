#pragma once

#include <string>

/// Text as bytes; UTF-8 where it matters.
using VEXAString = std::string;
using Gk_String = std::string;
