#pragma once

#include "file/Export.h"
#include "file/verevMesg.h"

#include <exception>

/// A message manager of another library of the toolkit, with a table of its own.
class VEXAIGES_API dorna_Mesg_Mngr {
public:
    virtual ~dorna_Mesg_Mngr() = default;
    /// Prints the message with this id, which becomes the last one.
    virtual int PrintMesg(int id) = 0;
    [[nodiscard]] virtual verevMesg GetLastMesg() const = 0;
};

/// What other libraries of the toolkit share with this one. The library sets neither member.
class VEXAIGES_API dorna_Shared {
public:
    static inline bool (*_abortCallback)() = nullptr;
    static inline dorna_Mesg_Mngr* _pMesgMngr = nullptr;

    /// Returns false, or throws a `dorna_Exception` with the code -1 when the callback says stop.
    static bool IsAborted();
};

/// The library's exception.
class VEXAIGES_API dorna_Exception : public std::exception {
public:
    static constexpr int Aborted = -1;

    /// When `dorna_Shared` has a message manager, prints the code's message through it and writes
    /// its text on the diagnostics sink.
    explicit dorna_Exception(int code);

    [[nodiscard]] int code() const { return code_; }
    [[nodiscard]] const verevMesg& message() const { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.text.c_str(); }

private:
    int code_;
    verevMesg message_;
};
