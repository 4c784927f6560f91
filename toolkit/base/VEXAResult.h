#pragma once

/// The outcome of an operation that faces the host: complete success, a warning or a failure.
class [[nodiscard]] VEXAResult {
public:
    enum Code : int {
        Success = 0,
        Partial = 1, ///< Warning: done, but something was left out.
        Empty = 2,   ///< Warning: done, and there was nothing to do it to.
        Warning = 0x3000006,
        Failure = 0x1000001,
        NotAvailable = 0x1000002, ///< Also: out of memory.
        Unsupported = 0x1000004,  ///< Also: a value that was not supplied.
        NotImplemented = 0x1000005,
        InvalidIdentifier = 0x100000b,
        CannotOpenFile = 0x100000d,
        CannotWriteFile = 0x100000f,
    };

    constexpr VEXAResult(Code code = Success) : code_(code) {}

    [[nodiscard]] constexpr Code code() const { return code_; }
    [[nodiscard]] constexpr bool IsCompleteSuccess() const { return code_ == Success; }
    /// True for warnings too.
    [[nodiscard]] constexpr bool IsSuccess() const { return !IsFailure(); }
    [[nodiscard]] constexpr bool IsFailure() const { return code_ >> 24 == 1; }

    friend constexpr bool operator==(VEXAResult a, VEXAResult b) { return a.code_ == b.code_; }

    /// "And" and "or" both keep the worse result, and the earlier of two that are equally bad.
    friend constexpr VEXAResult operator&(VEXAResult a, VEXAResult b)
    {
        return b.severity() > a.severity() ? b : a;
    }
    friend constexpr VEXAResult operator|(VEXAResult a, VEXAResult b) { return a & b; }
    constexpr VEXAResult& operator&=(VEXAResult other) { return *this = *this & other; }
    constexpr VEXAResult& operator|=(VEXAResult other) { return *this &= other; }

private:
    [[nodiscard]] constexpr int severity() const { return IsFailure() ? 2 : IsCompleteSuccess() ? 0 : 1; }

    Code code_;
};
