/*
 * Output goes to a fresh folder in the target's own directory, and commit renames it from there
 * over the target, which needs both on one file system. For a device or pipe the folder lies in
 * the temporary directory and commit copies the bytes. After a rename the destructor finds just
 * the empty folder; otherwise it removes the file too.
 */
#include "host/StagedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace host {
namespace {

// A zero code would pass for success in check, so a failure that left errno at zero becomes EIO.
std::error_code lastError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

void check(std::error_code error, const std::string& path)
{
    if (error)
        throw std::system_error(error, path + ": cannot be written");
}

/// Without this, a crash after the rename could leave an empty file in place of the old one.
std::error_code flushToDisk(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return lastError();
    // EINVAL means that this kind of file cannot be synced, which is no failed write. The error is
    // taken before close, which may change errno.
    const std::error_code error = ::fsync(file) == 0 || errno == EINVAL ? std::error_code() : lastError();
    ::close(file);
    return error;
}

std::error_code pour(const std::string& from, const std::string& into)
{
    // Cleared so that a failed stream does not pick up a cause left from an earlier call.
    errno = 0;
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(into, std::ios::binary);
    out << in.rdbuf() << std::flush;
    return out && in.peek() == EOF ? std::error_code() : lastError();
}

} // namespace

std::string causeOfFailedWrite()
{
    return errno != 0 ? "cannot be written: " + lastError().message() : "cannot be written";
}

StagedFile::StagedFile(std::string finalPath) : finalPath_(std::move(finalPath))
{
    const fs::path name = fs::path(finalPath_).filename();
    std::error_code error;
    // A path that does not exist yet may leave an error here. That is no failure, and the next
    // call that takes `error` overwrites it.
    const fs::file_status existing = fs::status(finalPath_, error);
    if (name.empty() || fs::is_directory(existing))
        check(std::make_error_code(std::errc::is_a_directory), finalPath_);

    fs::path parent;
    if (fs::is_other(existing)) {
        parent = fs::temp_directory_path(error);
    } else {
        target_ = fs::weakly_canonical(finalPath_, error);
        parent = fs::path(target_).parent_path();
    }
    check(error, finalPath_);

    folder_ = parent / ".vexa-iges-XXXXXX";
    stagedPath_ = folder_ / name;
    if (!::mkdtemp(folder_.data()))
        check(lastError(), finalPath_);
    // Nothing may throw once the folder exists, so its name is filled in where there is room already.
    folder_.copy(stagedPath_.data(), folder_.size());
}

StagedFile::~StagedFile()
{
    ::unlink(stagedPath_.c_str());
    ::rmdir(folder_.c_str());
}

void StagedFile::commit()
{
    if (target_.empty())
        return check(pour(stagedPath_, finalPath_), finalPath_);

    check(flushToDisk(stagedPath_), finalPath_);
    std::error_code error;
    if (const fs::file_status replaced = fs::status(target_, error); fs::exists(replaced))
        fs::permissions(stagedPath_, replaced.permissions(), error);
    // The rename sets `error` anew, so permissions that cannot be copied do not stop the commit.
    fs::rename(stagedPath_, target_, error);
    check(error, finalPath_);
}

} // namespace host
