#pragma once

#include "entities/iges_entity.h"
#include "file/iges_results.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <cstdio>
#include <string>

// The steps of writing a file. Hosts call `api_iges_write`.
//
// In a parameter text, each parameter is closed by "," and the last by ";". A Hollerith string has
// a "*" before its count, which does not reach the file.

/// Writes a whole file from `iges::writeHeader` and the top entities of the array, which `written`
/// counts. `fileName` only goes into the Global section. Gives an `iges::WriteResult`.
[[nodiscard]] VEXAIGES_API int iges_write_file(FILE* out, const char* fileName,
                                               const VEXADynamicArray<iges_entityHandle>& entities,
                                               int* written);
/// The same, but without a Start text in the header it takes that of the file last read, and
/// fails without that too.
[[nodiscard]] VEXAIGES_API int iges_write_file_for_dump(FILE* out, const char* fileName,
                                                        const VEXADynamicArray<iges_entityHandle>& entities,
                                                        int* written);

/// True for a root, and for the faces, solids, groups and instances whatever their root flag.
[[nodiscard]] VEXAIGES_API bool iges_write_is_top_entity(const iges_entityHandle& entity);

/// Gives 0, or -1 for a null text.
VEXAIGES_API int iges_write_start_section(const char* text, FILE* out);
/// Stores the values that it writes back into `iges::writeHeader`. Gives 0.
VEXAIGES_API int iges_write_global_section(FILE* out, const char* fileName);
VEXAIGES_API void iges_write_global_lines(const char* text, FILE* out);
/// The local time, in the format that the options choose.
[[nodiscard]] VEXAIGES_API std::string iges_write_date();
VEXAIGES_API void iges_write_eol(FILE* out);
/// Appends the Parameter section, held in `parameters`, and the Terminate line. Gives an
/// `iges::WriteResult`.
[[nodiscard]] VEXAIGES_API int iges_write_terminate_and_append(FILE* out, FILE* parameters);

/// Starts an empty text in the shared parameter buffer, and gives where it begins; null when no
/// file is being written. The library's own entities do not need this.
[[nodiscard]] VEXAIGES_API char* iges_pd_begin();
/// That text, as far as it has been appended.
[[nodiscard]] VEXAIGES_API const char* iges_pd_text();
/// Append to that text, and move `*cursor` to its end. They give the number of characters
/// appended, or -1 for a null argument.
[[gnu::format(printf, 2, 3)]] VEXAIGES_API int iges_pd_printf(char** cursor, const char* format, ...);
VEXAIGES_API int iges_pd_write_real(char** cursor, double value);
/// A comma and a real, as `iges_pd_write_real` appends them.
VEXAIGES_API void iges_write_real(FILE* file, double value);

/// Cut the parameter text of the next entity into lines, and give the first one's number and their
/// count. The second reads the text from the start of a stream, up to a line end.
VEXAIGES_API void iges_write_pd_lines(const char* text, FILE* parameters, int* pdPointer, int* lineCount);
VEXAIGES_API void iges_write_pd_lines_from_file(FILE* text, FILE* parameters, int* pdPointer, int* lineCount);
