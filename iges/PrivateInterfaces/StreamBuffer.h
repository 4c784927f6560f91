#pragma once

#include <cstdio>
#include <memory>

namespace iges {

/// A large buffer for a stream, which by default calls the system every few kilobytes. It has to
/// outlive the stream.
class StreamBuffer {
public:
    /// Before the stream's first use. Should it refuse, it works as well with its own.
    void lendTo(FILE* stream) { static_cast<void>(std::setvbuf(stream, bytes_.get(), _IOFBF, kSize)); }

private:
    static constexpr std::size_t kSize = 1 << 16;
    std::unique_ptr<char[]> bytes_ = std::make_unique_for_overwrite<char[]>(kSize);
};

} // namespace iges
