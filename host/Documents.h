#pragma once

#include "document/IGES_MapUtil.h"
#include "file/IGES_System.h"
#include "toolkit/base/ScopeExit.h"
#include "toolkit/base/VEXAFile.h"
#include "toolkit/document/VEXAConverter.h"
#include "toolkit/document/VEXADocument.h"

#include <new>
#include <string>

namespace host {

/// The library's factories answer with a failure only when memory runs out.
inline void requireMemory(bool succeeded)
{
    if (!succeeded)
        throw std::bad_alloc();
}

/// Starts the library, which gives most options their defaults again. The guard stops it.
inline auto startLibraryAnew()
{
    // Every start appends its rows to these tables, which would grow with each file.
    IGES_MapUtil::Ig_Unit_Map.clear();
    IGES_MapUtil::ON_OFF_Map.clear();
    requireMemory(VEXAIgesLoader() == 0);
    return vexa::ScopeExit([] { VEXAIgesUnloader(); });
}

/// The document's exporter or importer of a type that it is known to have.
template <class Representation>
Representation& representationOf(VEXADocument& document, const VEXARepType& type)
{
    auto* representation = document.Acquire<Representation>(type);
    requireMemory(representation != nullptr);
    return *representation;
}

inline VEXADocumentHandle createIgesDocument(VEXAConverter& converter, const std::string& path,
                                             bool forReading)
{
    VEXADocumentHandle document;
    requireMemory(
        converter.GetDocumentFactory()->CreateDocument("IGES", &converter, document, forReading).IsSuccess());
    document->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
    return document;
}

} // namespace host
