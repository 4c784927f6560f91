#pragma once

/// Marks what libVEXAToolkit.so exports; everything else in it is hidden.
#define VEXA_TOOLKIT_API __attribute__((visibility("default")))
