// Temporary report files that a signal ending the program removes on its way out.
#pragma once

#include "platform/OutputFolder.h"

namespace vembra {

/// The longest temporary name, terminating NUL included, that can be remembered.
constexpr int kTemporaryNameSize = 128;

/// Remembers the temporary file name in folder (OutputFolder::Ref) until Forget; returns
/// the ticket for Forget, or -1 when the name is too long or the table is full (then that
/// file is left behind should a signal end the program). Safe from any thread.
int RememberTemporary(FolderRef folder, const char* name);

/// Forgets what the ticket remembers; -1 is ignored.
void ForgetTemporary(int ticket);

/// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT (Ctrl+C and the console's other ending events
/// on Windows) remove every remembered temporary file and then end the program as it would
/// have ended without the handler. A signal that is ignored when this is called stays ignored.
void RemoveTemporariesOnInterrupt();

} // namespace vembra
