#include "toolkit/document/SharedLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

/// The path of the copy that the process already holds, else the plain file name for the loader to
/// search. A program is linked to "libX.so.1", and a search for "libX.so" might find no file or,
/// worse, a second copy with settings of its own.
std::string pathToOpen(const std::string& fileName)
{
    struct Search {
        std::string_view fileName;
        const char* path = nullptr;
    } search{fileName};

    const auto visit = [](dl_phdr_info* loaded, std::size_t, void* data) {
        auto& wanted = *static_cast<Search*>(data);
        const std::string_view path = loaded->dlpi_name;
        if (path.substr(path.rfind('/') + 1).starts_with(wanted.fileName))
            wanted.path = loaded->dlpi_name;
        return wanted.path ? 1 : 0;
    };
    dl_iterate_phdr(visit, &search);
    return search.path ? search.path : fileName;
}

} // namespace

void* vexa::findSymbol(std::string_view library, const char* name)
{
    // A name with a folder in it would be opened as a path.
    if (library.find('/') != std::string_view::npos)
        return nullptr;
    const std::string path = pathToOpen("lib" + std::string(library) + ".so");
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE);
    if (!handle)
        return nullptr;
    void* symbol = dlsym(handle, name);
    dlclose(handle);
    return symbol;
}
