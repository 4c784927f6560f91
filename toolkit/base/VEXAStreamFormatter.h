#pragma once

#include "toolkit/base/VEXAMutex.h"
#include "toolkit/base/VEXAOutputStream.h"

#include <concepts>
#include <thread>
#include <unordered_map>

/// Writes lines of text and numbers: `out << "DE:" << out.space << 7 << out.endl`.
///
/// Text is swallowed while no stream is installed. Any thread may write: each thread's line is
/// gathered apart, and reaches the stream in one piece, under a lock, at its `endl`.
class VEXA_TOOLKIT_API VEXAStreamFormatter {
public:
    struct EndOfLine {};
    static constexpr EndOfLine endl{};
    static constexpr char space = ' ';

    /// The stream stays the caller's, and must outlive its installation.
    explicit VEXAStreamFormatter(VEXAOutputStream* stream = nullptr) : stream_(stream) {}
    /// A copy writes to the same stream.
    VEXAStreamFormatter(const VEXAStreamFormatter& other) : stream_(other.outputStream()) {}
    VEXAStreamFormatter& operator=(const VEXAStreamFormatter& other);

    /// Null uninstalls the stream. Lines not yet ended are dropped.
    void installOutputStream(VEXAOutputStream* stream);
    [[nodiscard]] VEXAOutputStream* outputStream() const;

    VEXAStreamFormatter& operator<<(std::string_view text);
    VEXAStreamFormatter& operator<<(char character) { return *this << std::string_view(&character, 1); }
    VEXAStreamFormatter& operator<<(std::integral auto number) { return *this << std::to_string(number); }
    /// The shortest text that reads back as the same number.
    VEXAStreamFormatter& operator<<(double number);
    VEXAStreamFormatter& operator<<(EndOfLine);

private:
    mutable VEXAMutex mutex_;
    VEXAOutputStream* stream_;
    std::unordered_map<std::thread::id, std::string> openLines_;
};
