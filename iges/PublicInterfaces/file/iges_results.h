#pragma once

/// What checking, scanning and reading a file answer.
namespace iges::ReadResult {
enum : int {
    Failed = 0, ///< Not opened, not IGES, or cancelled.
    Success = 1,
    BinaryFile = 6,
    CompressedFile = 7,
};
} // namespace iges::ReadResult

/// What writing a file answers.
namespace iges::WriteResult {
enum : int {
    Failed = 0, ///< Not opened, an error on a stream, or a number that IGES cannot hold.
    Success = 1,
    NothingToWrite = 2,
    NoTemporaryFolder = 0x1000001,
};
} // namespace iges::WriteResult
