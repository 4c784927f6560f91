#pragma once

#include "toolkit/base/Export.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace vexa {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

/// An open stream that is closed with its owner.
using OwnedFile = std::unique_ptr<FILE, FileCloser>;

/// Closes a stream that was written to. False when any write to it, or the close, failed.
[[nodiscard]] VEXA_TOOLKIT_API bool closeWrittenFile(OwnedFile file);

} // namespace vexa

/// The path of a file, as the bytes that the operating system takes. No encoding is assumed.
class VEXA_TOOLKIT_API VEXAFilePath {
public:
    VEXAFilePath() = default;
    VEXAFilePath(std::string path) : path_(std::move(path)) {}
    VEXAFilePath(const char* path) : path_(path ? path : "") {}

    /// False for an empty path, and for one that holds a zero byte.
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] const std::string& GetPath() const { return path_; }
    /// The part after the last separator.
    [[nodiscard]] std::string GetFileName() const;
    /// The part up to and including the last separator, so that a name can be appended to it.
    /// Empty for a bare file name.
    [[nodiscard]] std::string GetDirectory() const;

    [[nodiscard]] bool DoesFileExist() const;
    /// False for a missing file, a folder, a pipe and a device. Links are followed.
    [[nodiscard]] bool IsRegularFile() const;

    /// Opens the file with a mode of `fopen`; null on failure, with the cause in `errno`.
    [[nodiscard]] vexa::OwnedFile OpenFile(const char* mode) const;
    /// Removes a regular file. Anything else, such as a device or a link, is left alone.
    void RemoveFile() const;

private:
    std::string path_;
};
