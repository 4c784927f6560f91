#pragma once

#include "toolkit/base/VEXAFilePath.h"
#include "toolkit/base/VEXAHandle.h"
#include "toolkit/base/VEXAReferenceCount.h"
#include "toolkit/base/VEXAResult.h"

/// The file behind a document: a path, or a stream that its owner keeps open and closes.
class VEXA_TOOLKIT_API VEXAFile : public VEXAReferenceCount {
public:
    explicit VEXAFile(VEXAFilePath path) : path_(std::move(path)) {}
    explicit VEXAFile(FILE* stream) : stream_(stream) {}

    /// "Not available", and an empty path, for a file given as a stream.
    VEXAResult GetFilePath(VEXAFilePath& path) const
    {
        path = path_;
        return path_.IsValid() ? VEXAResult::Success : VEXAResult::NotAvailable;
    }

    /// "Not available", and a null stream, for a file given as a path.
    VEXAResult GetFilePointer(FILE*& stream) const
    {
        stream = stream_;
        return stream_ ? VEXAResult::Success : VEXAResult::NotAvailable;
    }

private:
    VEXAFilePath path_;
    FILE* stream_ = nullptr;
};

using VEXAFileHandle = VEXAHandle<VEXAFile>;
