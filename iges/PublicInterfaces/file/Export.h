#pragma once

/// Marks what libVEXAIges.so exports; everything else in it is hidden.
#define VEXAIGES_API __attribute__((visibility("default")))
