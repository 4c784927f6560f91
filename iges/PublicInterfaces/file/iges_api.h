#pragma once

#include "entities/iges_entity.h"
#include "file/Export.h"
#include "file/iges_results.h"
#include "file/iges_scan.h"
#include "file/iges_scan_info.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAFilePath.h"

#include <cstdio>

class VEXAIgesHeaderInfo;

// The low-level interface: IGES files to entity objects and back.
//
// One file is read or written at a time in a process. Streams stay the caller's and are read from
// their start. The results of reading and writing are those of `iges::ReadResult` and
// `iges::WriteResult`: only 1 is success, and several failures are not 0.

/// Appends the file's top entities to `entities`, as the read settings and the masks select them.
/// What fails to read is left out and reported (see "file/Diagnostics.h"), and the read goes on.
/// A cancelled read gives 0 and keeps what was appended.
///
/// `header` may be null. Only with one are the sender and the tolerances of `IGES_Def`, and
/// `iges_options::ir_unit_id`, set from the file.
///
/// `loaded`, where a header call kept it for the same file, stands for the file's bytes, which are
/// then not read again.
[[nodiscard]] VEXAIGES_API int api_iges_read(const VEXAFilePath& path,
                                             VEXADynamicArray<iges_entityHandle>& entities,
                                             VEXAIgesHeaderInfo* header,
                                             const iges_scan::LoadedFile& loaded = {});
[[nodiscard]] VEXAIGES_API int api_iges_read(FILE* stream, VEXADynamicArray<iges_entityHandle>& entities,
                                             VEXAIgesHeaderInfo* header,
                                             const iges_scan::LoadedFile& loaded = {});

/// Check the file and fill the header. The path form also classifies the sender.
[[nodiscard]] VEXAIGES_API int api_iges_read_header(const char* path, VEXAIgesHeaderInfo* header);
[[nodiscard]] VEXAIGES_API int api_iges_read_header(FILE* stream, VEXAIgesHeaderInfo* header);
/// The same without a message for a null stream, and without touching the counters. Where `loaded`
/// is given, it keeps the bytes that were read, for api_iges_read.
[[nodiscard]] VEXAIGES_API int api_iges_read_header_stream(FILE* stream, VEXAIgesHeaderInfo* header,
                                                           iges_scan::LoadedFile* loaded = nullptr);
/// Also classifies the sender, and sets the header's document type and group types.
[[nodiscard]] VEXAIGES_API int api_iges_read_header_and_type(const VEXAFilePath& path,
                                                             VEXAIgesHeaderInfo* header,
                                                             iges_scan::LoadedFile* loaded = nullptr);

/// Count the file's entities by type, and those that are independent.
[[nodiscard]] VEXAIGES_API int api_iges_scan_file(const char* path, iges_scan_infoHandle& list,
                                                  int& independent);
[[nodiscard]] VEXAIGES_API int api_iges_scan_file(FILE* stream, iges_scan_infoHandle& list, int& independent);

/// Write the top entities of the array, with all that they refer to, as a complete file; `written`
/// counts them. `name` only goes into the Global section. The path form leaves no file behind when
/// nothing could be written. The last argument has no meaning.
[[nodiscard]] VEXAIGES_API int api_iges_write(FILE* stream, const char* name,
                                              const VEXADynamicArray<iges_entityHandle>& entities,
                                              int& written, int = 0);
[[nodiscard]] VEXAIGES_API int
api_iges_write(const char* path, const VEXADynamicArray<iges_entityHandle>& entities, int& written, int = 0);

// The header of the files written from now on (`iges::writeHeader`). These return 1.
VEXAIGES_API int api_iges_define_header(const VEXAIgesHeaderInfo& header);
VEXAIGES_API int api_iges_define_header(const char* author, const char* organisation, const char* productId,
                                        const char* receivingSystem);
VEXAIGES_API int api_iges_define_header(const char* author, const char* organisation, const char* productId,
                                        const char* receivingSystem, int lineWeight, double lineWidth);
VEXAIGES_API int api_iges_define_author(const char* author);
VEXAIGES_API int api_iges_define_orgn(const char* organisation);
VEXAIGES_API int api_iges_define_sentsysid(const char* productId);
VEXAIGES_API int api_iges_define_recvsysid(const char* receivingSystem);
VEXAIGES_API int api_iges_define_lineweight(int gradations);
VEXAIGES_API int api_iges_define_linewidth(double width);

/// Sets the Start text of the files written; null sets a default text. Returns 0.
VEXAIGES_API int api_define_iges_start_section(const char* text);
/// Hands out that text, which stays the library's; leaves `text` alone when there is none. Returns 0.
VEXAIGES_API int api_get_iges_start_section(const char*& text);

// The masks list entity types and DE numbers to skip or, with `iges_options::ir_mask_inclusive`,
// the only ones to read. An empty list masks nothing. They hold until replaced. These return 1.
VEXAIGES_API int api_iges_mask_entities(int count, const int* types);
VEXAIGES_API int api_iges_mask_entities_with_DE(int count, const int* des);
/// When `count` is at least 1, the list is a new copy, which the caller frees with
/// `VEXAMemoryManager::Free`; otherwise the pointer is left alone.
VEXAIGES_API int api_iges_get_mask_entities(int& count, int*& types);
VEXAIGES_API int api_iges_get_mask_entities_with_DE(int& count, int*& des);

/// Clears the masks, the kept Start text and the counters of `iges_options`. Returns 1.
VEXAIGES_API int api_iges_close();
/// Clears the counters only. Returns 1.
VEXAIGES_API int api_refresh_log_data();
