#pragma once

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
