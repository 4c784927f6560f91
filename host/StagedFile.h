#pragma once

#include <string>

namespace host {

/// An output file that takes its final name only when it is complete. Until then it lies in a
/// private folder beside that name, so whatever has the name now survives any failure, and may be
/// the input. Failures throw std::system_error, whose text names the file and the cause.
class StagedFile {
public:
    explicit StagedFile(std::string finalPath);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    /// Removes what was not committed.
    ~StagedFile();

    /// Where to write. Its last component is the final one, which a writer may put in the file.
    [[nodiscard]] const std::string& path() const { return stagedPath_; }

    /// Call when the file is written and closed. A link is followed and a replaced file's
    /// permissions are kept; a device or pipe is not replaced but given the bytes.
    void commit();

private:
    std::string finalPath_;
    std::string target_; ///< The final path with its links followed; empty for a device or pipe.
    std::string folder_;
    std::string stagedPath_;
};

/// "cannot be written", with the cause in `errno` if it holds one. Clear that before writing.
[[nodiscard]] std::string causeOfFailedWrite();

} // namespace host
