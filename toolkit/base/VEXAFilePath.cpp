/*
 * Splits a path by its text alone and puts questions about it to the file system, whose failures
 * come back as return values or in errno, not as exceptions. Each method that reaches the system
 * checks IsValid first, because a C string ends at a zero byte and would name a different file.
 */
#include "toolkit/base/VEXAFilePath.h"

#include <cerrno>
#include <filesystem>

bool vexa::closeWrittenFile(OwnedFile file)
{
    // Read before the close, after which the stream may no longer be touched.
    const bool written = std::ferror(file.get()) == 0;
    // The close stands first so that it runs even after a failed write; release() keeps the
    // deleter from closing a second time.
    return std::fclose(file.release()) == 0 && written;
}

bool VEXAFilePath::IsValid() const
{
    return !path_.empty() && path_.find('\0') == std::string::npos;
}

std::string VEXAFilePath::GetFileName() const
{
    // "/a/b.txt" has the directory "/a/", 3 characters, which leaves "b.txt"; "/a/" leaves an
    // empty name.
    return path_.substr(GetDirectory().size());
}

std::string VEXAFilePath::GetDirectory() const
{
    const auto separator = path_.rfind('/');
    return separator == std::string::npos ? std::string() : path_.substr(0, separator + 1);
}

bool VEXAFilePath::DoesFileExist() const
{
    std::error_code error;
    return IsValid() && std::filesystem::exists(path_, error);
}

bool VEXAFilePath::IsRegularFile() const
{
    std::error_code error;
    return IsValid() && std::filesystem::is_regular_file(path_, error);
}

vexa::OwnedFile VEXAFilePath::OpenFile(const char* mode) const
{
    if (!IsValid()) {
        // fopen is not reached here, so the cause has to be set by hand.
        errno = ENOENT;
        return nullptr;
    }
    return vexa::OwnedFile(std::fopen(path_.c_str(), mode));
}

void VEXAFilePath::RemoveFile() const
{
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a regular file does not count as one
    // and stays.
    if (IsValid() && std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, error)))
        std::filesystem::remove(path_, error);
}
