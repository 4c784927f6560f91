#pragma once

#include "toolkit/base/VEXAFilePath.h"

/// A private scratch file. It loses its name as soon as it is open, so nothing is left behind
/// however the process ends.
class VEXA_TOOLKIT_API VEXATemporaryFile {
public:
    /// An empty `folder` means the system's folder for temporary files.
    explicit VEXATemporaryFile(const VEXAFilePath& folder = {});

    /// The folder that takes the file; not valid when there is no such folder.
    [[nodiscard]] const VEXAFilePath& GetFolder() const { return folder_; }
    /// Creates the file on the first call, for reading and writing; null on failure. The stream
    /// stays this object's.
    [[nodiscard]] FILE* Open();
    /// Closes and frees the file, as the destructor does.
    void Terminate() { file_.reset(); }

private:
    VEXAFilePath folder_;
    vexa::OwnedFile file_;
};
