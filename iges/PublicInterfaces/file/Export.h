#pragma once

/// Marks what libVEXAIges.so exports; everything else in it is hidden.
#define VEXAIGES_API __attribute__((visibility("default")))
/// Keeps a nested class of an exported one, which would be exported with it, inside the library.
#define VEXAIGES_LOCAL __attribute__((visibility("hidden")))
