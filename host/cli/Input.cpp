#include "host/cli/Input.h"

#include "host/Cancellation.h"
#include "host/Progress.h"
#include "host/cli/Command.h"
#include "host/cli/Session.h"

#include <filesystem>

namespace host {

void runInterruptibly(const std::string& path, vexa::FunctionRef<void()> work)
{
    try {
        const Cancellation cancellation;
        const Progress progress;
        work();
        Gk_ErrMgr::checkAbort();
    } catch (const vexa::Aborted&) {
        throw Failure(path, "cancelled");
    } catch (const std::bad_alloc&) {
        throw Failure(path, "out of memory");
    }
}

Reading readInput(Session& session, const std::string& path, const Options& options)
{
    // The header is read apart from the rest, and opening a pipe a second time could wait for ever.
    if (std::error_code ignored; std::filesystem::is_fifo(path, ignored))
        throw Failure(path, "cannot read from a pipe; save the data to a file first");

    Reading reading;
    runInterruptibly(path, [&] { reading = readModel(path, options); });
    session.checkRead(path, reading.result.IsSuccess());
    return reading;
}

} // namespace host
