#pragma once

#include "file/Export.h"

/// The host's way to cancel a read: it is polled often, and answers non-zero to stop.
using iges_abort_callback = int (*)();

/// Null removes the callback.
VEXAIGES_API void iges_set_callback_function(iges_abort_callback callback);
[[nodiscard]] VEXAIGES_API iges_abort_callback iges_get_callback_function();

/// Polls the callback. Once that has answered non-zero, this stays true until the host's next
/// read, header or scan call starts; the read of an external reference does not count as one.
[[nodiscard]] VEXAIGES_API bool iges_check_abort();
