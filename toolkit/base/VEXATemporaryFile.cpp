#include "toolkit/base/VEXATemporaryFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

VEXATemporaryFile::VEXATemporaryFile(const VEXAFilePath& folder)
{
    std::error_code error;
    const auto candidate = folder.IsValid() ? std::filesystem::path(folder.GetPath())
                                            : std::filesystem::temp_directory_path(error);
    if (std::filesystem::is_directory(candidate, error))
        folder_ = candidate.string();
}

FILE* VEXATemporaryFile::Open()
{
    if (file_ || !folder_.IsValid())
        return file_.get();

    std::string name = folder_.GetPath() + "/vexa-XXXXXX";
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    unlink(name.c_str());
    file_.reset(fdopen(descriptor, "wb+"));
    if (!file_)
        close(descriptor);
    return file_.get();
}
